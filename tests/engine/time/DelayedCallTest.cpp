/*
 * Checks when queued work runs: named calls set on a component, wall-clock calls set on the world,
 * and work posted to the main thread queue. The tests queue lambdas that count or record, drive
 * frames with step, and compare. Nothing here runs at the moment it is queued, so the expected
 * results come from adding up step lengths against the delays. A component's calls end with its
 * object, but outlast its deactivation.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Time.h"
#include "support/WorldTest.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class Host : public Component {};

class DelayedCallTest : public testing_support::WorldTest {};

TEST_F(DelayedCallTest, ZeroDelayRunsInALaterFrameAndNamesCancel) {
    Host& h = SceneObject::create("h").addComponent<Host>();
    int now = 0, cancelled = 0, later = 0;
    h.invoke("now", 0, [&] { ++now; });
    // Shares its 0.5 s delay with the call below, so without the cancel both would run in the
    // second step.
    h.invoke("DeActive", 0.5f, [&] { ++cancelled; });
    h.invoke("later", 0.5f, [&] { ++later; });
    EXPECT_EQ(now, 0);
    EXPECT_TRUE(h.isInvoking("DeActive"));
    h.cancelInvoke("DeActive");
    EXPECT_FALSE(h.isInvoking("DeActive"));
    step(0.25f);
    EXPECT_EQ(now, 1);
    // 0.25 + 0.25 meets the 0.5 s delay exactly: a call is due once its time is reached, not
    // passed.
    step(0.25f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(DelayedCallTest, TimeBasesAndLifetime) {
    Time::timeScale(0);
    Host& h = SceneObject::create("h").addComponent<Host>();
    int game = 0, real = 0, wall = 0, dead = 0;
    h.invoke("g", 0.1f, [&] { ++game; }, TimeBase::Game);
    h.invoke("r", 0.1f, [&] { ++real; }, TimeBase::Real);
    h.invoke("w", 0.1f, [&] { ++wall; }, TimeBase::Wall);
    h.sceneObject().setActive(false);  // calls keep running while inactive
    // At time scale 0 this frame adds nothing to game time but takes the other two clocks past 0.1
    // s.
    step(0.2f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(wall, 1);

    h.invoke("d", 0.3f, [&] { ++dead; }, TimeBase::Real);
    Object::destroy(&h.sceneObject());  // gone at the end of this frame, before the call is due
    step(0.2f);
    step(0.2f);
    // 0.4 s have passed since the call was set, more than its 0.3 s delay, so it is the owner's
    // end that kept it from running.
    EXPECT_EQ(dead, 0);
}

// Frames where calls wait and none is due leave them as they are; a dead owner's call leaves
// the count at the next frame even while the others still wait; due calls run by due time.
TEST_F(DelayedCallTest, WaitingCallsStayUntilDueAndADeadOwnersCallLeavesAtOnce) {
    Host& a = SceneObject::create("a").addComponent<Host>();
    Host& b = SceneObject::create("b").addComponent<Host>();
    std::vector<std::string> ran;
    a.invoke("late", 0.5f, [&] { ran.push_back("late"); });
    a.invoke("early", 0.3f, [&] { ran.push_back("early"); });
    b.invoke("gone", 0.2f, [&] { ran.push_back("gone"); });
    stepFrames(2, 0.05f);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(world().delayedCalls().count(), 3u);
    Object::destroy(&b.sceneObject());
    step(0.05f);  // b goes at the end of this frame
    // The clock comes to 0.2 s, when b's call would be due, but its owner went in the frame
    // before: the call is dropped and the count falls from 3 to 2.
    step(0.05f);
    EXPECT_EQ(world().delayedCalls().count(), 2u);
    EXPECT_TRUE(a.isInvoking("early"));
    stepFrames(3, 0.05f);  // 0.35 s
    EXPECT_EQ(ran, (std::vector<std::string>{"early"}));
    stepFrames(4, 0.05f);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(world().delayedCalls().count(), 0u);
}

TEST_F(DelayedCallTest, WallClockWorkRunsLaterOnTheMainThreadAndErrorsAreLogged) {
    int ran = 0;
    world().afterWallClock(0ms, [&] { ++ran; });
    world().afterWallClock(100ms, [&] { ++ran; });
    world().afterWallClock(100ms, [] { throw std::runtime_error("late failure"); });
    EXPECT_EQ(ran, 0);
    step(0.01f);
    EXPECT_EQ(ran, 1);
    Time::timeScale(0);  // not slowed by the time scale
    advanceWall(100ms);
    // A frame of zero length still runs wall-clock work that has come due.
    step(0);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log().containsSubstring("late failure"));
}

TEST_F(DelayedCallTest, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
    std::atomic<int> ran{0};
    std::thread t([&] { MainThreadQueue::post([&] { ran.fetch_add(1); }); });
    // After the join the post is done, so the 0 below shows that posting does not run the work on
    // the posting thread.
    t.join();
    EXPECT_EQ(ran.load(), 0);
    step();
    EXPECT_EQ(ran.load(), 1);
}

TEST_F(DelayedCallTest, PostedWorkRunsInOrderAndWhatItPostsWaitsForTheFrameAfter) {
    std::vector<int> ran;
    MainThreadQueue::post([&] {
        ran.push_back(1);
        MainThreadQueue::post([&] { ran.push_back(3); });
    });
    // Placed between the two appends to show that an exception does not hold back the work queued
    // after it.
    MainThreadQueue::post([] { throw std::runtime_error("posted failure"); });
    MainThreadQueue::post([&] { ran.push_back(2); });
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log().containsSubstring("posted failure"));
    EXPECT_EQ(MainThreadQueue::pending(), 1u);
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    step();  // an empty queue: nothing runs again
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainThreadQueue::pending(), 0u);
}

}  // namespace
