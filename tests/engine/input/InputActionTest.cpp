/*
 * Injects values into the Move action and checks which of its started, performed and canceled
 * signals fire, and in what order. Values count only while the action set is enabled, and
 * disabling it ends a value that is still held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputActionSet.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class InputActionTest : public testing_support::WorldTest {};

TEST_F(InputActionTest, MoveDeliversPerformedAndCanceledWhileEnabled) {
    auto input = std::make_unique<PlayerActionSet>();
    std::vector<std::string> seen;
    // Starts at a value that is never injected, so a callback that failed to write it would show.
    Vector2 direction{9, 9};
    input->move().started.add([&](const InputActionContext&) { seen.push_back("started"); });
    input->move().performed.add([&](const InputActionContext& c) {
        seen.push_back("performed");
        direction = c.readValue();
    });
    input->move().canceled.add([&](const InputActionContext&) {
        seen.push_back("canceled");
        direction = {0, 0};
    });

    input->move().inject({1, 0});  // not enabled yet
    EXPECT_TRUE(seen.empty());
    input->enable();
    EXPECT_TRUE(input->enabled());
    input->move().inject({1, 0});
    // Already moving, so this only performs again with the new value and does not start a second
    // time.
    input->move().inject({0.5f, 0.5f});
    EXPECT_EQ(direction, Vector2(0.5f, 0.5f));
    input->move().inject({0, 0});
    input->move().inject({0, 0});  // already at rest
    input->move().inject({0, -1});
    input->disable();  // a held value is canceled
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "performed", "performed", "canceled", "started", "performed",
                                              "canceled"}));
    EXPECT_EQ(direction, Vector2(0, 0));
    EXPECT_FALSE(input->enabled());
    // The lookup must return the very same action object, and null for a name the set does not
    // have.
    EXPECT_EQ(input->findAction("Move"), &input->move());
    EXPECT_EQ(input->findAction("Fire"), nullptr);
}

}  // namespace
