/*
 * Drives a FeedbackPlayer through simulated frames and checks what its steps do and when.
 * Recording steps write each call to a shared journal, which a table of scenarios compares with
 * the expected sequence. Further tests follow durations up to the completion signal, callbacks
 * into game code, and shake requests that travel over the event bus to a camera's shaker. Time
 * moves only through step and stepFrames, so each delay can be worked out from frame count and
 * frame length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/CameraShaker.h"
#include "engine/feedback/FeedbackEvent.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Shared by the recording steps and the table loop. It outlives a single test, so it is cleared in
// SetUp and again before each row.
std::vector<std::string> journal;

// A step that does nothing but record its calls, so that the order of entries shows how the player
// and the base class drive it.
class Note : public FeedbackStep {
public:
    explicit Note(std::string name, float duration = 0, float delay = 0) {
        label = std::move(name);
        duration_ = duration;
        timing.initialDelay = delay;
    }
    // The index is the step's position in the player's list, and it is logged so that the rows can
    // check it.
    void Initialization(FeedbackPlayer& owner, int index) override {
        FeedbackStep::Initialization(owner, index);
        journal.push_back("init:" + label + ":" + std::to_string(index));
    }
    // Logs before calling the base, because the base's Stop is what calls CustomStopFeedback. That
    // gives stop:a and then customStop:a; calling the base first would swap the two.
    void Stop(const Vector3& p, float i) override {
        journal.push_back("stop:" + label);
        FeedbackStep::Stop(p, i);
    }
    // The position is cut to a whole x and the intensity to its first three characters, without
    // rounding: 0.25 is written as 0.250000 and logged as 0.2.
    void CustomPlayFeedback(const Vector3& p, float intensity) override {
        journal.push_back("play:" + label + ":" + std::to_string(int(p.x)) + ":" + std::to_string(intensity).substr(0, 3));
    }
    void CustomStopFeedback(const Vector3&, float) override { journal.push_back("customStop:" + label); }
};

class FeedbackPlayerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
    }
};

using V = std::vector<std::string>;

TEST_F(FeedbackPlayerTest, StepsInitialisePlayAndStopInListOrderWithTheirOwnTiming) {
    FeedbackPlayer& player = SceneObject::create("player").addComponent<FeedbackPlayer>();
    int completions = 0;
    player.completed.add([&] { ++completions; });
    auto list = [](std::vector<std::unique_ptr<FeedbackStep>> steps) { return steps; };
    // Takes raw pointers from new and hands their ownership to the list, keeping the argument
    // order. The steps are added one by one because unique_ptr cannot be copied out of an
    // initializer list.
    auto make = [&](auto... steps) {
        std::vector<std::unique_ptr<FeedbackStep>> v;
        (v.push_back(std::unique_ptr<FeedbackStep>(steps)), ...);
        return list(std::move(v));
    };
    // One scenario: what it shows, the calls to make, and the exact journal they must leave.
    struct Row {
        const char* what;
        std::function<void()> act;
        V expected;
    };
    // All rows run in order on the same player, and some start from what the row before left
    // running. Moving or removing a row can therefore break the next one.
    const std::vector<Row> rows = {
        {"playing a fresh player initialises it first",
         [&] {
             // The 0.5 s duration of a keeps the player playing into the next two rows, since no
             // frame is stepped in between.
             player.setFeedbacks(make(new Note("a", 0.5f), new Note("b")));
             player.playFeedbacks({3, 0, 0}, 0.5f);
         },
         {"init:a:0", "init:b:1", "play:a:3:0.5", "play:b:3:0.5"}},
        {"no initialisation while playing unless forced",
         [&] {
             // Of the two calls only the forced one may log, so a single pair of init entries is
             // expected rather than two.
             EXPECT_TRUE(player.isPlaying());
             player.initialization();
             player.initialization(true);
         },
         {"init:a:0", "init:b:1"}},
        {"stop: every step's stop, which ends in its custom stop", [&] { player.stopFeedbacks(); },
         {"stop:a", "customStop:a", "stop:b", "customStop:b"}},
        {"constant intensity and inactive steps",
         [&] {
             // Played at 0.25, loud still gets 1.0 because its intensity is constant, while soft
             // gets 0.25. The inactive step is initialised and keeps its index 1, so soft stays at
             // 2, but it is not played.
             auto* loud = new Note("loud");
             loud->timing.constantIntensity = true;
             auto* off = new Note("off");
             off->active = false;
             player.setFeedbacks(make(loud, off, new Note("soft")));
             player.initialization();
             player.playFeedbacks({1, 0, 0}, 0.25f);
         },
         {"init:loud:0", "init:off:1", "init:soft:2", "play:loud:1:1.0", "play:soft:1:0.2"}},
        {"a delayed step plays later, in scaled time",
         [&] {
             // Five frames of 0.02 s make 0.10 s, just short of the 0.11 s delay, so nothing is
             // logged between the two markers. The sixth frame reaches 0.12 s and plays the step.
             player.setFeedbacks(make(new Note("now"), new Note("later", 0, 0.11f)));
             player.initialization();
             player.playFeedbacks({0, 0, 0}, 1);
             journal.push_back("--");
             stepFrames(5, 0.02f);
             journal.push_back("--");
             step(0.02f);
         },
         {"init:now:0", "init:later:1", "play:now:0:1.0", "--", "--", "play:later:0:1.0"}},
        {"paused game time holds a scaled delay, not an unscaled one",
         [&] {
             auto* real = new Note("real", 0, 0.05f);
             real->timing.timeScale = FeedbackTimeScale::Unscaled;
             player.setFeedbacks(make(new Note("game", 0, 0.05f), real));
             player.initialization();
             // At scale 0 the five frames still bring 0.1 s of unscaled time, enough for the 0.05
             // s delay of real, while game does not advance. The scale goes back to 1 so that the
             // next row runs in normal time.
             Time::timeScale(0);
             player.playFeedbacks({0, 0, 0}, 1);
             stepFrames(5, 0.02f);
             Time::timeScale(1);
         },
         {"init:game:0", "init:real:1", "play:real:0:1.0"}},
        {"stopping drops steps not yet played",
         [&] {
             // The game step is still waiting from the row before. The frames after the stop would
             // let its 0.05 s delay run out, so a missing play:game entry shows that it was
             // dropped.
             player.stopFeedbacks();
             stepFrames(5, 0.02f);
         },
         {"stop:game", "customStop:game", "stop:real", "customStop:real"}},
        {"replacing the list while playing", [&] {
             // The step x would last a whole second, so it is still running when the list is
             // replaced. Neither a stop of x nor an init or play of y may appear.
             player.setFeedbacks(make(new Note("x", 1)));
             player.playFeedbacks({0, 0, 0}, 1);
             player.setFeedbacks(make(new Note("y")));
             stepFrames(2);
         },
         {"init:x:0", "play:x:0:1.0"}},
    };
    for (const Row& r : rows) {
        journal.clear();
        r.act();
        EXPECT_EQ(journal, r.expected) << r.what;
    }
    EXPECT_EQ(completions, 1);  // only the delayed pair ran to its end unstopped
}

TEST_F(FeedbackPlayerTest, DurationsGoThroughTheTimeMultiplierAndCompletionWaitsForThem) {
    FeedbackPlayer& player = SceneObject::create("player").addComponent<FeedbackPlayer>();
    // The multiplier applies when a duration is read, not when it is set: 0.1 reads as 0.2, and
    // setting 0.05 then reads as 0.1.
    player.durationMultiplier = 2;
    FeedbackStep& a = player.addFeedback<Note>("a", 0.1f);
    player.initialization();
    EXPECT_FLOAT_EQ(a.FeedbackDuration(), 0.2f);
    a.FeedbackDuration(0.05f);
    EXPECT_FLOAT_EQ(a.FeedbackDuration(), 0.1f);
    bool done = false;
    player.completed.add([&] { done = true; });
    player.playFeedbacks();
    // Four frames make 0.08 s, still under the multiplied 0.1 s but past the plain 0.05 s, so a
    // player that ignored the multiplier would have finished. Two more frames reach 0.12 s.
    stepFrames(4, 0.02f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(done);
    stepFrames(2, 0.02f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(done);
}

TEST_F(FeedbackPlayerTest, EventStepCallsBackIntoGameCode) {
    FeedbackPlayer& player = SceneObject::create("player").addComponent<FeedbackPlayer>();
    auto& e = player.addFeedback<FeedbackEvent>();
    Vector3 at;
    int stops = 0;
    e.played.add([&](Vector3 p) { at = p; });
    e.stopped.add([&] { ++stops; });
    player.playFeedbacks({4, 5, 6});
    EXPECT_FALSE(player.isPlaying());  // nothing lasts
    // The player has already finished, yet the stop must still reach the step and raise its
    // stopped signal once.
    player.stopFeedbacks();
    EXPECT_EQ(at, Vector3(4, 5, 6));
    EXPECT_EQ(stops, 1);
}

TEST_F(FeedbackPlayerTest, ShakeRequestsMoveTheShakersTransformUntilTheyEnd) {
    SceneObject& camera = SceneObject::create("camera");
    camera.transform().position({0, 10, -10});
    CameraShaker& shaker = camera.addComponent<CameraShaker>();
    SceneObject& other = SceneObject::create("other");
    // Listens on channel 2 while the requests below use channel 0, so this shaker must stay still.
    other.addComponent<CameraShaker>().channel = 2;

    FeedbackPlayer& player = SceneObject::create("player").addComponent<FeedbackPlayer>();
    auto& shake = player.addFeedback<CameraShakeFeedback>();
    shake.shake.duration = 0.1f;
    shake.shake.amplitude = 0.5f;
    shake.shake.amplitudeZ = 3;
    shake.shake.channel = 0;
    player.playFeedbacks();
    step(0.01f);
    EXPECT_TRUE(shaker.isShaking());
    EXPECT_FALSE(other.getComponent<CameraShaker>()->isShaking());  // on channel 2
    EXPECT_GT((camera.transform().position() - Vector3(0, 10, -10)).magnitude(), 1e-3f);
    // The shake may take back only its own offset. Putting back the position saved at the start
    // would lose this move and end at x = 0 instead of 1.
    camera.transform().position(camera.transform().position() + Vector3(1, 0, 0));  // the game moves the camera meanwhile
    // With the first step this makes 0.11 s, past the 0.1 s duration.
    stepFrames(10, 0.01f);
    EXPECT_FALSE(shaker.isShaking());
    EXPECT_NEAR((camera.transform().position() - Vector3(1, 10, -10)).magnitude(), 0.0f, 1e-5f);
    EXPECT_TRUE(camera.transform().rotation() == Quaternion::identity());

    // Endless until a stop request; a paused game does not hold an unscaled shake.
    CameraShakeRequest endless;
    // This request goes straight onto the bus, without the player, so the shaker answers to the
    // channel and not to a particular sender.
    endless.infinite = true;
    endless.useUnscaledTime = true;
    endless.channel = 0;
    EventBus::Raise(endless);
    Time::timeScale(0);
    // One second of unscaled time, ten times the length of the earlier shake, passes while game
    // time stands still.
    stepFrames(50, 0.02f);
    EXPECT_TRUE(shaker.isShaking());
    EXPECT_GT((camera.transform().position() - Vector3(1, 10, -10)).magnitude(), 1e-3f);
    // The player did not start this shake, but its step's stop request reaches the same channel.
    // The shake ends and its offset is gone at once, without another frame.
    player.stopFeedbacks();  // the step's stop raises a stop request
    EXPECT_FALSE(shaker.isShaking());
    EXPECT_NEAR((camera.transform().position() - Vector3(1, 10, -10)).magnitude(), 0.0f, 1e-5f);
}

}  // namespace
