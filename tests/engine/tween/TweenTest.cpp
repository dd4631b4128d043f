/*
 * Checks the tween system from easing curves up to sequences, loops, kills and callbacks. The
 * tests create tweens through Tweens, configure them by chained calls, then advance frames with
 * step and compare the animated values and the callbacks that ran. A tween created between frames
 * leaves its value alone until the next step, which then moves it by that frame's full length;
 * most expected values are worked out from this. Tweens can be found again by target, by id or by
 * handle, and they end by finishing, by being killed or by losing their target object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class TweenTest : public testing_support::WorldTest {
protected:
    Transform& object(const char* name = "o") { return SceneObject::create(name).transform(); }
};

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
    // Walks the enum by number, so an ease is covered here if its value lies between Default and
    // InOutBounce.
    for (int e = static_cast<int>(Ease::Default); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::evaluate(ease, 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Easing::evaluate(ease, 1.0f), 1.0f, 1e-5f) << e;
    }
    EXPECT_FLOAT_EQ(Easing::evaluate(Ease::Default, 0.5f), 0.75f);  // OutQuad
    EXPECT_FLOAT_EQ(Easing::evaluate(Ease::InQuad, 0.5f), 0.25f);
    // InSine is 1 - cos(x * pi / 2), which at 0.5 gives the cosine of a quarter of pi.
    EXPECT_NEAR(Easing::evaluate(Ease::InSine, 0.5f), 1.0f - std::cos(0.25f * 3.14159265f), 1e-6f);
    // The Back eases leave the 0 to 1 range on purpose, below it near the start and above it near
    // the end, so results must not be clamped.
    EXPECT_LT(Easing::evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Easing::evaluate(Ease::OutBack, 0.8f), 1.0f);
    // OutBounce touches its target for the first time at 1 / 2.75, long before the end.
    EXPECT_NEAR(Easing::evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    // The curve runs from (0, 0) to (1, 2), so its middle is 1: a curve's values are used as they
    // are, not scaled to end at 1.
    EXPECT_NEAR(Easing::evaluate(AnimationCurve::linear(0, 0, 1, 2), 0.5f), 1.0f, 1e-5f);
}

TEST_F(TweenTest, StartsInTheNextFrameAndEndsExactlyOnItsTarget) {
    Transform& t = object();
    t.localPosition({0, 0, 0});
    int steps = 0, completes = 0;
    Tweens::localMove(t, {10, 0, 0}, 1.0f).ease(Ease::Linear).onStep([&] { ++steps; }).onComplete([&] { ++completes; });
    EXPECT_EQ(t.localPosition().x, 0.0f);
    step(0.25f);
    EXPECT_NEAR(t.localPosition().x, 2.5f, 1e-4f);
    step(0.5f);
    EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-4f);
    // The steps add up to 1.25 s, past the 1 s duration. The last one is cut to the end, so the
    // value is compared exactly and not within a tolerance.
    step(0.5f);
    EXPECT_EQ(t.localPosition().x, 10.0f);
    EXPECT_EQ(completes, 1);
    // A further frame must change nothing: the step count stays at the 3 frames in which the tween
    // ran.
    step(0.5f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(TweenSystem::get().activeCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayRunsOut) {
    SceneObject& o = SceneObject::create("bar");
    o.addComponent<RectTransform>();
    Image& fill = o.addComponent<Image>();
    fill.fillAmount(1.0f);
    Tweens::fillAmount(fill, 0.0f, 1.0f).delay(0.5f).ease(Ease::Linear);
    step(0.25f);
    fill.fillAmount(0.8f);  // changed during the delay
    // The delay runs out exactly here, so the tween takes 0.8 as its start and has not moved yet.
    // Half a second later it is halfway from 0.8 to 0, at 0.4; a start read at creation would have
    // given 0.5.
    step(0.25f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.8f);
    step(0.5f);
    EXPECT_NEAR(fill.fillAmount(), 0.4f, 1e-5f);
}

// One clock setup and the results it should give.
struct SequenceCase {
    const char* name;
    TimeBase base;
    float timeScale;
    int callbackA;  // frame (of 0.1 s real time) in which A runs; 0: never within 30 frames
    int callbackB;
    float yAtFrame4;
};

class SequenceTimingTest : public TweenTest, public testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTimingTest, TimingAndCallbacksFollowTheClock) {
    const SequenceCase& c = GetParam();
    Time::timeScale(c.timeScale);
    Transform& boss = object("boss");
    boss.localPosition({0, 10, 0});
    int a = 0, b = 0, frame = 0;
    // Delay, move, callback, interval, callback.
    Sequence& s = Tweens::sequence();
    s.appendInterval(0.5f)
        .append(Tweens::localMoveY(boss, 0.0f, 0.5f).ease(Ease::Linear))
        .appendCallback([&] { a = frame; })
        .appendInterval(1.0f)
        .appendCallback([&] { b = frame; });
    // Set on the sequence after its parts were added; the move inside follows this clock too.
    s.timeBase(c.base);
    EXPECT_FLOAT_EQ(s.duration(), 2.0f);
    float yAt4 = -1;
    // The callbacks capture this loop variable by reference, so what they store is the frame they
    // ran in.
    for (frame = 1; frame <= 30; ++frame) {
        step(0.1f);
        if (frame == 4) yAt4 = boss.localPosition().y;
    }
    EXPECT_EQ(a, c.callbackA);
    EXPECT_EQ(b, c.callbackB);
    EXPECT_NEAR(yAt4, c.yAtFrame4, 1e-3f);
    // A callback frame of 0 stands for a clock that never moved, in which case the object is still
    // at its starting height.
    EXPECT_EQ(boss.localPosition().y, c.callbackA ? 0.0f : 10.0f);
}

// At scale 1.5 a frame adds 0.15 s of game time, so 1 s is passed in frame 7 (1.05) and 2 s in
// frame 14 (2.1). At frame 4 the clock reads 0.6, a fifth of the way through the move, and y is 10
// - 2 = 8. The real-time rows give equal results whatever the scale.
INSTANTIATE_TEST_SUITE_P(Clocks, SequenceTimingTest,
                         testing::Values(SequenceCase{"game_1", TimeBase::Game, 1.0f, 10, 20, 10.0f},
                                         SequenceCase{"game_1_5", TimeBase::Game, 1.5f, 7, 14, 8.0f},
                                         SequenceCase{"game_0", TimeBase::Game, 0.0f, 0, 0, 10.0f},
                                         SequenceCase{"real_1", TimeBase::Real, 1.0f, 10, 20, 10.0f},
                                         SequenceCase{"real_1_5", TimeBase::Real, 1.5f, 10, 20, 10.0f},
                                         SequenceCase{"real_0", TimeBase::Real, 0.0f, 10, 20, 10.0f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TweenTest, SequenceJoinRunsTogetherAndLoopsRestartEverything) {
    Transform& t = object();
    t.localScale({1, 1, 1});
    t.localPosition({0, 0, 0});
    std::vector<std::string> calls;
    Sequence& s = Tweens::sequence();
    // The joined move starts together with the scale and not after it, so a loop lasts 1 s. The
    // inserted callback is placed by time, at 0, though it is added after the tweens.
    s.append(Tweens::scale(t, 2.0f, 1.0f).ease(Ease::Linear))
        .join(Tweens::localMoveX(t, 4.0f, 0.5f).ease(Ease::Linear))
        .insertCallback(0.0f, [&] { calls.push_back("start"); })
        .appendCallback([&] { calls.push_back("end"); });
    s.loops(2).onLoop([&] { calls.push_back("loop"); });
    TweenHandle handle = s;  // the reference is for configuring now; the handle outlives the tween
    step(0.5f);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-4f);
    // This single step crosses the loop boundary, so it runs the end callback, the loop callback
    // and the start callback of the second loop in that order. The move takes 0.5 s, so 0.25 s
    // into the loop it is halfway, at 2.
    step(0.75f);  // into the second loop: back at the start values, then a quarter on
    EXPECT_NEAR(t.localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
    // The total of 2.25 s passes the end of the second loop, and the loop callback is not called
    // again there.
    step(1.0f);
    EXPECT_FALSE(handle.active());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "loop", "start", "end"}));
    EXPECT_EQ(t.localScale().x, 2.0f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    float restart = 0, yoyo = 0;
    int loopsSeen = 0;
    Tweens::to([&] { return restart; }, [&](const float& v) { restart = v; }, 1.0f, 1.0f)
        .ease(Ease::Linear).loops(3).onLoop([&] { ++loopsSeen; });
    Tweens::to([&] { return yoyo; }, [&](const float& v) { yoyo = v; }, 1.0f, 1.0f).ease(Ease::Linear).loops(2, LoopType::Yoyo);
    // Both tweens are halfway through their second loop and read 0.5; the next quarter second
    // tells them apart, as one climbs to 0.75 and the other falls to 0.25.
    step(1.5f);
    EXPECT_NEAR(restart, 0.5f, 1e-5f);
    EXPECT_NEAR(yoyo, 0.5f, 1e-5f);
    step(0.25f);
    EXPECT_NEAR(restart, 0.75f, 1e-5f);
    EXPECT_NEAR(yoyo, 0.25f, 1e-5f);
    // One long step finishes both. The yoyo ends on 0 because its second loop runs back to the
    // start, and three loops have two changes between them, hence 2 loop callbacks.
    step(5.0f);
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(loopsSeen, 2);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& icon = object("icon");
    Transform& other = object("other");
    int iconCompletes = 0;
    Tweens::scale(icon, 2.0f, 1.0f).onComplete([&] { ++iconCompletes; });
    Tweens::localMove(icon, {5, 0, 0}, 1.0f);
    Sequence& s = Tweens::sequence();
    s.append(Tweens::localMoveY(icon, 3.0f, 1.0f));  // a sequence animating the icon counts too
    Tweens::localMove(other, {5, 0, 0}, 1.0f).ease(Ease::Linear);
    step(0.5f);
    const Vector3 heldScale = icon.localScale();
    EXPECT_TRUE(Tweens::isTweening(icon));
    // The scale, the move and the sequence make 3. A plain kill leaves the values where they are
    // and skips the completion callback.
    EXPECT_EQ(Tweens::kill(icon), 3);
    EXPECT_FALSE(Tweens::isTweening(icon));
    step(1.0f);
    EXPECT_EQ(icon.localScale(), heldScale);
    EXPECT_EQ(iconCompletes, 0);
    EXPECT_EQ(other.localPosition().x, 5.0f);

    // Killing with completion jumps to the end and runs the completion callback.
    Tweens::scale(icon, 3.0f, 1.0f).onComplete([&] { ++iconCompletes; });
    step(0.1f);
    EXPECT_EQ(Tweens::kill(icon, true), 1);
    EXPECT_EQ(icon.localScale().x, 3.0f);
    EXPECT_EQ(iconCompletes, 1);

    // The scene object reaches the tweens of its components.
    Tweens::localMove(icon, {1, 1, 1}, 1.0f);
    // The move was started on the transform, but the kill is asked of its scene object.
    EXPECT_EQ(Tweens::kill(icon.sceneObject()), 1);
}

// Tweens are found by the objects they belong to: a target given after the tween went into a
// sequence, sequences inside sequences, and the order of kills stays the order of creation.
TEST_F(TweenTest, KillByTargetFindsLateTargetsAndNestedSequencesInCreationOrder) {
    Transform& icon = object("icon");
    std::vector<std::string> killed;
    float v = 0;
    auto& first = Tweens::to([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f);
    first.onKill([&] { killed.push_back("first"); });
    Tweens::localMove(icon, {1, 0, 0}, 1.0f).onKill([&] { killed.push_back("move"); });
    first.target(&icon);  // filed under the icon after the move was

    Sequence& outer = Tweens::sequence();
    Sequence& inner = Tweens::sequence();
    auto& late = Tweens::to([&] { return v; }, [&](const float& x) { v = x; }, 2.0f, 1.0f);
    // Once nested, the inner tweens are not counted or killed on their own: the kill below reports
    // first, move and outer, which makes 3.
    inner.append(late);
    outer.append(inner);
    outer.onKill([&] { killed.push_back("outer"); });
    late.target(&icon.sceneObject());  // reaches the outer sequence through the inner one

    step(0.1f);
    EXPECT_TRUE(Tweens::isTweening(icon.sceneObject()));
    EXPECT_EQ(Tweens::kill(icon.sceneObject()), 3);
    EXPECT_EQ(killed, (std::vector<std::string>{"first", "move", "outer"}));
    EXPECT_EQ(Tweens::kill(icon.sceneObject()), 0);
    EXPECT_FALSE(Tweens::isTweening(icon));

    // A finished tween is no longer found; a new one of the same target is.
    Tweens::scale(icon, 2.0f, 0.1f);
    step(0.2f);
    step(0.2f);
    // Completing reports how many tweens it found. The finished scale gives 0 here, and the fresh
    // one below gives 1 and jumps to its end value.
    EXPECT_EQ(Tweens::complete(icon), 0);
    Tweens::scale(icon, 3.0f, 1.0f);
    EXPECT_EQ(Tweens::complete(icon), 1);
    EXPECT_EQ(icon.localScale().x, 3.0f);
}

TEST_F(TweenTest, KillAndCompleteById) {
    Transform& content = object("content");
    int count = 0;
    std::string text;
    // The animated value is an int, so the setter receives whole numbers; rounding happens before
    // it is called, which keeps the count and the text in step.
    Tweens::to([&] { return count; }, [&](const int& v) { count = v; text = std::to_string(v); }, 10, 1.0f)
        .ease(Ease::Linear).id("count");
    Tweens::localMoveX(content, 10.0f, 1.0f).id(content);
    step(0.26f);
    EXPECT_EQ(count, 3);  // 2.6 rounds to 3
    EXPECT_EQ(text, "3");
    EXPECT_EQ(Tweens::complete("count"), 1);
    EXPECT_EQ(count, 10);
    // Completing also ends the tween, so its id finds nothing afterwards.
    EXPECT_EQ(Tweens::kill("count"), 0);
    EXPECT_EQ(Tweens::kill(content), 1);  // by the object used as id
    EXPECT_EQ(TweenSystem::get().activeCount(), 0);
}

TEST_F(TweenTest, TweenOnADestroyedObjectEndsWithoutTouchingIt) {
    SceneObject& copy = SceneObject::create("copy");
    Transform& t = copy.transform();
    int steps = 0, completes = 0, writes = 0;
    Tweens::localMoveX(t, 10.0f, 1.0f).onStep([&] { ++steps; }).onComplete([&] { ++completes; });
    // A getter/setter tween tied to the object by target.
    Tweens::to([] { return 0.0f; }, [&](const float&) { ++writes; }, 1.0f, 1.0f).target(&t);
    bool later = false;
    Sequence& s = Tweens::sequence();
    s.append(Tweens::scale(t, 2.0f, 0.5f)).appendCallback([&] { later = true; });
    step(0.1f);
    EXPECT_EQ(steps, 1);
    const int writesBefore = writes;
    Object::destroy(&copy);
    step(0.1f);  // the destroy happens at the end of this frame; the tweens still see it alive
    // Long enough to finish the three tweens if they were still running. They end quietly instead:
    // no further step or write, no completion, no sequence callback and no logged error.
    step(2.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(later);
    EXPECT_EQ(TweenSystem::get().activeCount(), 0);
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

// Records the x it sees in its after-all-updates step.
class LateReader : public Component {
public:
    std::vector<float> seen;
    void onLateUpdate() override { seen.push_back(transform().localPosition().x); }
};

TEST_F(TweenTest, LateTweensRunAfterTheAfterAllUpdatesSteps) {
    Transform& normal = object("normal");
    Transform& late = object("late");
    auto& normalReader = normal.sceneObject().addComponent<LateReader>();
    auto& lateReader = late.sceneObject().addComponent<LateReader>();
    step(0.1f);  // readers start
    Tweens::localMoveX(normal, 1.0f, 0.5f).ease(Ease::Linear);
    Tweens::localMoveX(late, 1.0f, 0.5f).ease(Ease::Linear).update(TweenUpdate::Late);
    // In this frame the normal tween moves first and its reader sees 0.5. The late tween moves
    // after the readers, so its reader still sees 0, though the position is 0.5 once the frame is
    // over.
    step(0.25f);
    EXPECT_NEAR(normalReader.seen.back(), 0.5f, 1e-5f);
    EXPECT_EQ(lateReader.seen.back(), 0.0f);
    EXPECT_NEAR(late.localPosition().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, SpeedBasedPunchAndJumpShapes) {
    Transform& map = object("map");
    // The third argument is read as a speed here, so the 10 units take 2 s; read as a duration it
    // would be 5 s.
    Tweens::localMoveX(map, -10.0f, 5.0f).speedBased().ease(Ease::Linear);  // 5 units per second
    step(1.0f);
    EXPECT_NEAR(map.localPosition().x, -5.0f, 1e-4f);
    step(1.0f);
    EXPECT_EQ(map.localPosition().x, -10.0f);

    Transform& icon = object("icon");
    Tweens::punchScale(icon, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 1.0f);
    step(0.05f);
    EXPECT_NE(icon.localScale().x, 1.0f);
    // A punch swings around the starting scale and must return to it exactly, or repeated punches
    // would let the object drift in size.
    step(0.3f);
    EXPECT_EQ(icon.localScale(), Vector3(1, 1, 1));

    Transform& hop = object("hop");
    Tweens::jump(hop, {4, 0, 0}, 1.0f, 1, 1.0f).ease(Ease::Linear);
    // Halfway through, the hop has covered half of the 4 units and is 1 unit up; by the end it is
    // back down at y 0.
    step(0.5f);
    EXPECT_NEAR(hop.position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(hop.position().y, 1.0f, 1e-4f);
    step(0.5f);
    EXPECT_EQ(hop.position(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, DelayedCallAndCallbackErrorsAreLogged) {
    int calls = 0;
    Tweens::delayedCall(0.5f, [&] { ++calls; });
    Tweens::delayedCall(0.1f, [] { throw std::runtime_error("boom"); });
    // Past the 0.1 s call but short of the 0.5 s one. The exception is logged and leaves the other
    // call waiting, which runs in the next step at 0.6 s.
    step(0.3f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log().containsSubstring("boom"));
    step(0.3f);
    EXPECT_EQ(calls, 1);
    // A handle outlives the tween and reads inactive.
    TweenHandle h = Tweens::delayedCall(1.0f, [&] { ++calls; });
    EXPECT_TRUE(h.active());
    h.kill();
    // Well past the 1 s delay: a killed call does not run, so the count stays at 1.
    step(2.0f);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(calls, 1);
}

}  // namespace
