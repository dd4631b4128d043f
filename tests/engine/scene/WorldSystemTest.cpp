// The world's systems in the frame loop: every system with a phase hook hears each phase in
// the order the systems were made, one made during a phase hears the rest of that pass, and
// a throwing hook is logged without stopping the others.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

void note(const char* who, FramePhase phase) {
    if (phase == FramePhase::Update || phase == FramePhase::EndOfFrame)
        heard.push_back(std::string(who) + (phase == FramePhase::Update ? ":update" : ":end"));
}

struct Late final : WorldSystem {
    void onPhase(FramePhase phase) override { note("late", phase); }
};
struct Quiet final : WorldSystem {};  // keeps the base's hook
struct First final : WorldSystem {
    void onPhase(FramePhase phase) override { note("first", phase); }
};
struct Maker final : WorldSystem {
    bool make = false;
    void onPhase(FramePhase phase) override {
        note("maker", phase);
        if (make && phase == FramePhase::Update) {
            make = false;
            World::current().system<Late>();
        }
    }
};
// Its hook is its base's override: still called.
struct Hearing : WorldSystem {
    void onPhase(FramePhase phase) override { note("hearing", phase); }
};
struct HearsThroughItsBase final : Hearing {};
struct Thrower final : WorldSystem {
    void onPhase(FramePhase phase) override {
        if (phase == FramePhase::Update) throw std::runtime_error("system failure");
    }
};

// Says it hears only the end of the frame, though its hook would note the update too.
struct EndOnly final : WorldSystem {
    void onPhase(FramePhase phase) override { note("endOnly", phase); }
    uint32_t framePhases() const override { return phaseBit(FramePhase::EndOfFrame); }
};
// Made during the update by a system that hears only the update: the rest of that pass, and
// later only its own phases.
struct UpdateOnlyMaker final : WorldSystem {
    void onPhase(FramePhase phase) override {
        note("updateOnly", phase);
        World::current().system<EndOnly>();
    }
    uint32_t framePhases() const override { return phaseBit(FramePhase::Update); }
};

class WorldSystemTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        heard.clear();
    }
};

TEST_F(WorldSystemTest, SystemsHearPhasesInOrderAndOneMadeDuringAPassHearsTheRest) {
    world().system<First>();
    world().system<Quiet>();
    world().system<Thrower>();
    world().system<HearsThroughItsBase>();
    Maker& maker = world().system<Maker>();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:update", "hearing:update", "maker:update", "first:end",
                                               "hearing:end", "maker:end"}));
    EXPECT_TRUE(log().containsSubstring("system failure"));

    heard.clear();
    maker.make = true;
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:update", "hearing:update", "maker:update", "late:update",
                                               "first:end", "hearing:end", "maker:end", "late:end"}));
    EXPECT_NE(world().findSystem<Quiet>(), nullptr);
}

// A system is called only at the phases it says it hears, in the order made.
TEST_F(WorldSystemTest, ASystemHearsOnlyThePhasesItNames) {
    world().system<First>();
    world().system<UpdateOnlyMaker>();
    world().system<Late>();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:update", "updateOnly:update", "late:update", "first:end",
                                               "late:end", "endOnly:end"}));
    heard.clear();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:update", "updateOnly:update", "late:update", "first:end",
                                               "late:end", "endOnly:end"}));
}

// A new world's systems are its own, even where the old ones stood in memory.
TEST_F(WorldSystemTest, ANewWorldCallsOnlyItsOwnSystems) {
    world().system<First>();
    world().system<Maker>();
    step();
    resetWorld();
    heard.clear();
    world().system<Late>();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"late:update", "late:end"}));
}

}  // namespace
