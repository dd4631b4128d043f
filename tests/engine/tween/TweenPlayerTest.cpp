/*
 * Checks how a TweenPlayer moves its normalized time between 0 and 1 and samples its animations
 * from it. The main fixture sets up one player whose linear scale animation makes the object's x
 * scale equal to the normalized time, so the tests read the player's progress straight from the
 * transform. They start, turn, stop or sample the player, advance frames with step, and compare
 * the scale and the counts of arrival events. The last test drives two other kinds of animation by
 * sampling alone, with no frames run.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class TweenPlayerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& o = SceneObject::create("popup");
        player = &o.addComponent<TweenPlayer>();
        // With a duration of 1 s, seconds stepped and normalized time are the same number.
        player->duration = 1.0f;
        auto& scale = player->addAnimation<ScaleAnimation>(&o.transform());
        scale.from = {0, 0, 0};
        scale.destination = {1, 1, 1};
        scale.ease = Ease::Linear;
        player->onForwardArrived.add([this] { ++forward; });
        player->onBackArrived.add([this] { ++back; });
        step(0.01f);  // the player starts
    }
    float scale() const { return player->transform().localScale().x; }
    TweenPlayer* player = nullptr;
    int forward = 0, back = 0;
};

TEST_F(TweenPlayerTest, ArrivalEventsFireOncePerArrival) {
    player->playForward();
    // 1.5 s for a 1 s run: the spare frames would show an arrival event that fired again after the
    // end.
    stepFrames(15, 0.1f);
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(back, 0);
    EXPECT_FALSE(player->isRunning());
    EXPECT_EQ(scale(), 1.0f);

    player->playBackward();
    stepFrames(15, 0.1f);
    EXPECT_EQ(back, 1);
    // The player already rests at the start, yet playing backward again begins from 1 and arrives
    // a second time.
    player->playBackward();
    stepFrames(15, 0.1f);
    EXPECT_EQ(back, 2);
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(scale(), 0.0f);
}

TEST_F(TweenPlayerTest, RunsOnRealTimeWhileTheGameIsPaused) {
    Time::timeScale(0.0f);
    player->playForward();
    step(0.5f);
    EXPECT_NEAR(scale(), 0.5f, 1e-5f);
    step(0.5f);
    EXPECT_EQ(forward, 1);

    // On game time it waits for the game.
    player->timeBase = TimeBase::Game;
    player->playBackward();
    // Playing backward put the stopped player at 1, and with game time standing still it stays
    // there.
    step(0.5f);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(TweenPlayerTest, OperationsSetTimeDirectionAndSamples) {
    player->normalizedTime(0.4f);
    EXPECT_FLOAT_EQ(scale(), 0.4f);
    // Out of range times are clamped, so 7 becomes 1.
    player->normalizedTime(7.0f);
    EXPECT_EQ(player->normalizedTime(), 1.0f);

    player->sample(0.25f);  // no state change
    EXPECT_FLOAT_EQ(scale(), 0.25f);
    EXPECT_EQ(player->normalizedTime(), 1.0f);

    player->stop();  // samples the end, time back to 0
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(player->normalizedTime(), 0.0f);

    player->restartAndStop();
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_FALSE(player->isRunning());

    player->playBackward();  // not running: from 1
    EXPECT_EQ(scale(), 1.0f);
    step(0.3f);
    EXPECT_NEAR(scale(), 0.7f, 1e-5f);
    player->play();  // running: nothing
    player->playForward();  // running: turns around where it is
    EXPECT_EQ(player->direction(), TweenPlayer::Direction::Forward);
    step(0.2f);
    EXPECT_NEAR(scale(), 0.9f, 1e-5f);
    // 0.9 + 0.2 passes the end and stops at 1. This is the first forward arrival counted: setting
    // the time to 1 and stopping at the end raised no event.
    step(0.2f);
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(back, 0);

    // play keeps the direction: a backward player started by play runs down from 0 at once.
    player->direction(TweenPlayer::Direction::Backward);
    player->play();
    EXPECT_EQ(scale(), 0.0f);
    step(0.1f);
    EXPECT_EQ(back, 1);
}

TEST_F(TweenPlayerTest, AnInactiveObjectHoldsItsPlayer) {
    player->playForward();
    step(0.25f);
    player->sceneObject().setActive(false);
    // This half second is not made up later: 0.25 before and 0.25 after give the 0.5 expected
    // below, although the player runs on real time.
    step(0.5f);
    player->sceneObject().setActive(true);
    step(0.25f);
    EXPECT_NEAR(scale(), 0.5f, 1e-5f);
}

// A designer animation over a member of another object, as the game's reflection tweens do.
class MemberAnimation : public ValueAnimation<Vector3> {
public:
    // Keeps a reference, not a copy, so the member must live for as long as the animation is
    // sampled.
    explicit MemberAnimation(Vector3& member) : member_(member) {}
    Vector3 currentValue() const override { return member_; }
    void currentValue(const Vector3& v) override { member_ = v; }

private:
    Vector3& member_;
};

class TweenAnimationTest : public testing_support::WorldTest {};

TEST_F(TweenAnimationTest, CustomAndAlphaAnimationsSampleThroughTheirOwnEase) {
    SceneObject& o = SceneObject::create("panel");
    auto& player = o.addComponent<TweenPlayer>();
    Vector3 member{10, 0, 0};
    auto& custom = player.addAnimation<MemberAnimation>(member);
    custom.from = {0, 0, 0};
    custom.destination = {2, 4, 0};
    custom.ease = Ease::Linear;
    custom.relative = true;  // added to what the member held when first sampled
    auto& group = o.addComponent<CanvasGroup>();
    auto& fade = player.addAnimation<AlphaAnimation>();
    fade.group = Ref<CanvasGroup>(&group);
    fade.from = 0.0f;
    fade.destination = 1.0f;  // default ease: OutQuad

    // Halfway, the custom animation adds (1, 2, 0) to the (10, 0, 0) it found, and OutQuad gives 1
    // - 0.5 * 0.5 = 0.75 for the alpha.
    player.sample(0.5f);
    EXPECT_EQ(member, Vector3(11, 2, 0));
    EXPECT_FLOAT_EQ(group.alpha, 0.75f);
    // The starting value is kept from the first sample: 10 + 2 = 12, where adding to the current
    // 11 would give 13.
    player.sample(1.0f);
    EXPECT_EQ(member, Vector3(12, 4, 0));
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

}  // namespace
