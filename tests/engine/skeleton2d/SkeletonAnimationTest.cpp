/*
 * Checks that a skeleton component turns what its tracks are playing into the pose it applies,
 * both on request and through the frame loop. The fixture supplies skeleton data with one skin and
 * two animations of known length, and the tests set tracks by number and animation name through
 * the component's state. One test reads the applied pose; the other calls update with chosen time
 * steps, so that loop ends and the change to a queued animation fall at known times.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/skeleton2d/SkeletonAnimation.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class SkeletonAnimationTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        data.addSkin("Gold");
        data.addAnimation("Idle_Chest/idle_01", 1.0f);
        data.addAnimation("Open", 0.5f);
        chest = &SceneObject::create("chest").addComponent<SkeletonAnimation>();
        chest->skeletonData(&data);
    }
    SkeletonData data{"Chest"};
    SkeletonAnimation* chest = nullptr;
};

TEST_F(SkeletonAnimationTest, SkinEmptyTrackLoopingIdleAppliedAtOnce) {
    EXPECT_TRUE(chest->setSkin("Gold"));
    EXPECT_FALSE(chest->setSkin("Missing"));
    EXPECT_EQ(chest->skin(), "Gold");
    EXPECT_TRUE(log().contains("Skin not found: Missing"));

    // An empty animation still occupies its track, so there is a current entry, but it adds
    // nothing to the pose. A cleared track, as further down, has no entry.
    chest->state().setEmptyAnimation(0, 0.0f);
    ASSERT_NE(chest->state().getCurrent(0), nullptr);
    EXPECT_TRUE(chest->state().getCurrent(0)->isEmpty());
    chest->applyNow();
    EXPECT_TRUE(chest->appliedPose().empty());

    chest->state().setAnimation(0, "Idle_Chest/idle_01", true);
    chest->applyNow();  // the first idle frame shows without waiting
    EXPECT_EQ(chest->appliedPose(), (std::vector<AppliedTrack>{{0, "Idle_Chest/idle_01", 0.0f}}));

    stepFrames(25, 0.1f);  // 2.5 s of game time: halfway through the third loop
    const TrackEntry* idle = chest->state().getCurrent(0);
    EXPECT_TRUE(idle->loop());
    EXPECT_NEAR(idle->animationTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(chest->appliedPose()[0].time, 0.5f, 1e-3f);

    chest->state().clearTrack(0);
    EXPECT_EQ(chest->state().getCurrent(0), nullptr);
    chest->applyNow();
    EXPECT_TRUE(chest->appliedPose().empty());
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsAndEvents) {
    std::vector<std::string> events;
    chest->state().onComplete.add([&](TrackEntry& e) { events.push_back("complete " + e.animationName()); });
    chest->state().onStart.add([&](TrackEntry& e) { events.push_back("start " + e.animationName()); });
    chest->state().setAnimation(0, "Open", false);
    chest->state().addAnimation(0, "Idle_Chest/idle_01", true, 0.0f);  // after Open ends
    EXPECT_EQ(chest->state().setAnimation(1, "Nope", true), nullptr);
    EXPECT_TRUE(log().contains("Animation not found: Nope"));
    // Open lasts 0.5 s, so 0.4 + 0.2 passes its end by 0.1 s. That remainder is carried into the
    // queued idle, whose track time is then 0.1 and not 0.
    chest->update(0.4f);
    chest->update(0.2f);
    EXPECT_EQ(chest->state().getCurrent(0)->animationName(), "Idle_Chest/idle_01");
    EXPECT_NEAR(chest->state().getCurrent(0)->trackTime(), 0.1f, 1e-5f);
    // Going from 0.1 to 1.1 passes the idle's length of 1 s once, hence its single complete event.
    chest->update(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start Open", "complete Open", "start Idle_Chest/idle_01",
                                                "complete Idle_Chest/idle_01"}));
}

}  // namespace
