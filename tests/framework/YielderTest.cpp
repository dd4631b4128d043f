/*
 * Checks that Yielder hands out shared wait objects, one per duration and clock, and that sharing
 * them does not mix up the routines that use them. Waiter's coroutines record the frame number at
 * each resumption, and the tests compare those lists with the frames in which the waits should
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "framework/Yielder.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    std::vector<int> frames;  // frame of each resumption
    Routine twiceGame(float seconds) {
        co_await Yielder::WaitForSeconds(seconds);
        frames.push_back(Time::frameCount());
        co_await Yielder::WaitForSeconds(seconds);
        frames.push_back(Time::frameCount());
    }
    Routine onceReal(float seconds) {
        co_await Yielder::WaitForSecondsRealtime(seconds);
        frames.push_back(Time::frameCount());
    }
    Routine fixedThenEnd() {
        co_await Yielder::WaitForFixedUpdate();
        frames.push_back(Time::frameCount());
        co_await Yielder::WaitForEndOfFrame();
        frames.push_back(Time::frameCount());
    }
};

class YielderTest : public testing_support::WorldTest {
protected:
    Waiter& waiter(const char* name = "waiter") { return SceneObject::create(name).addComponent<Waiter>(); }
};

TEST_F(YielderTest, OneSharedWaitPerExactDuration) {
    EXPECT_EQ(&Yielder::WaitForSeconds(0.5f), &Yielder::WaitForSeconds(0.5f));
    EXPECT_EQ(Yielder::WaitForSeconds(0.5f).seconds, 0.5f);
    // The second literal is a neighbouring float just above 0.1f. It needs its own wait, as
    // durations are matched exactly and not within a tolerance.
    EXPECT_NE(&Yielder::WaitForSeconds(0.1f), &Yielder::WaitForSeconds(0.10000001f));
    // The two zeros compare equal but differ in their bits, so a lookup by bit pattern would
    // produce two waits here.
    EXPECT_EQ(&Yielder::WaitForSeconds(0.0f), &Yielder::WaitForSeconds(-0.0f));
    EXPECT_EQ(&Yielder::WaitForSecondsRealtime(0.5f), &Yielder::WaitForSecondsRealtime(0.5f));
    // Game and real time never share a wait.
    EXPECT_NE(static_cast<const void*>(&Yielder::WaitForSeconds(2.0f)),
              static_cast<const void*>(&Yielder::WaitForSecondsRealtime(2.0f)));
    EXPECT_EQ(&Yielder::WaitForFixedUpdate(), &Yielder::WaitForFixedUpdate());
    EXPECT_EQ(&Yielder::WaitForEndOfFrame(), &Yielder::WaitForEndOfFrame());
}

TEST_F(YielderTest, ASharedWaitTimesAfreshForEveryUseAndEveryRoutine) {
    Waiter& a = waiter("a");
    a.startRoutine(a.twiceGame(0.5f));
    stepFrames(1, 0.25f);
    Waiter& b = waiter("b");  // starts half-way through a's first wait, on the same object
    // With 0.25 a frame, a wait of 0.5 takes two frames. a starts at frame 0 and resumes at 2 and
    // 4; b starts at frame 1 and resumes at 3 and 5. Progress kept in the shared object would
    // disturb both.
    b.startRoutine(b.twiceGame(0.5f));
    stepFrames(5, 0.25f);
    EXPECT_EQ(a.frames, (std::vector<int>{2, 4}));
    EXPECT_EQ(b.frames, (std::vector<int>{3, 5}));
}

TEST_F(YielderTest, RealTimeWaitsIgnoreTheTimeScale) {
    // At scale 0 game time stands still, so the game wait never ends, while the real-time wait
    // ends after 2 × 0.25 seconds.
    Time::timeScale(0.0f);
    Waiter& game = waiter("game");
    Waiter& real = waiter("real");
    game.startRoutine(game.twiceGame(0.5f));
    real.startRoutine(real.onceReal(0.5f));
    stepFrames(4, 0.25f);
    EXPECT_TRUE(game.frames.empty());
    EXPECT_EQ(real.frames, (std::vector<int>{2}));
}

TEST_F(YielderTest, FixedStepAndEndOfFrameWaitsResumeInTheirFrame) {
    Waiter& w = waiter();
    w.startRoutine(w.fixedThenEnd());
    step(0.05f);  // at least one fixed step in this frame
    // Both entries are 1 because the fixed step comes before the end of the same frame.
    EXPECT_EQ(w.frames, (std::vector<int>{1, 1}));
}

}  // namespace
