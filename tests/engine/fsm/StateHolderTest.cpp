/*
 * Checks how a StateHolder announces its changes: local listeners run first, in the order they
 * were added, and then a record of the change goes out on the event bus. A component in the scene
 * subscribes to that record and logs to the same journal as the listeners, so their relative order
 * shows. The rows share one holder, and each starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventBus.h"
#include "engine/fsm/StateHolder.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// The journal shows these as numbers, from None as 0 to Cooldown as 3, so 1>2 means Ready to
// Playing.
enum class Phase { None, Ready, Playing, Cooldown };

std::vector<std::string> journal;

class Watcher : public Component, public IBusListener<StateChangeEvent<Phase>> {
public:
    // The subscription lasts exactly as long as the component is enabled, so the bus is not left
    // with a pointer to a disabled listener.
    void onEnable() override { EventBus::Subscribe<StateChangeEvent<Phase>>(this); }
    void onDisable() override { EventBus::Unsubscribe<StateChangeEvent<Phase>>(this); }
    void OnBusEvent(const StateChangeEvent<Phase>& e) override {
        // A holder that raised the record before updating its own state would add :stale to the
        // entry and fail the row.
        journal.push_back("event:" + e.target->name() + ":" + std::to_string(int(e.previousState)) + ">" +
                          std::to_string(int(e.newState)) + (e.holder->CurrentState == e.newState ? "" : ":stale"));
    }
};

class StateHolderTest : public testing_support::WorldTest {};

TEST_F(StateHolderTest, ChangesRunListenersThenRaiseTheRecordAndEqualStatesDoNothing) {
    SceneObject& ability = SceneObject::create("ability");
    SceneObject::create("watcher").addComponent<Watcher>();
    StateHolder<Phase> holder(&ability, true);
    // Reading the holder inside the listener shows that the new state is already set when
    // listeners run: a:1 means Ready.
    holder.onStateChange.add([&] { journal.push_back("a:" + std::to_string(int(holder.CurrentState))); });
    holder.onStateChange.add([&] { journal.push_back("b"); });

    struct Row {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
        Phase current, previous;
    };
    const std::vector<Row> rows = {
        {"enter: listeners in order, then the record", [&] { holder.changeState(Phase::Ready); },
         {"a:1", "b", "event:ability:0>1"}, Phase::Ready, Phase::None},
        {"the same state: nothing at all", [&] { holder.changeState(Phase::Ready); }, {}, Phase::Ready, Phase::None},
        {"silent switch: the record only", [&] { holder.changeState(Phase::Playing, false); },
         {"event:ability:1>2"}, Phase::Playing, Phase::Ready},
        {"initialisation drops earlier listeners",
         [&] {
             // The listeners a and b fall silent after this, but the state is kept: the next
             // change is still recorded as 2>3.
             holder.Initialization();
             holder.onStateChange.add([&] { journal.push_back("c"); });
             holder.changeState(Phase::Cooldown);
         },
         {"c", "event:ability:2>3"}, Phase::Cooldown, Phase::Playing},
        {"without raising events", [&] {
             // This stops only the record on the bus; the listener c still runs.
             holder.raiseEvents = false;
             holder.changeState(Phase::None);
         },
         {"c"}, Phase::None, Phase::Cooldown},
    };
    for (const Row& r : rows) {
        journal.clear();
        r.act();
        EXPECT_EQ(journal, r.expected) << r.what;
        EXPECT_EQ(holder.CurrentState, r.current) << r.what;
        // A change to the same state must leave this alone too: after the second Ready the
        // previous state is still None.
        EXPECT_EQ(holder.PreviousState, r.previous) << r.what;
    }
}

}  // namespace
