// The callback thread of the stand-ins: order by due time, delivery only once the published
// wall clock has passed, jobs that post jobs, flush, and the frame's end waiting for them.

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/CallbackThread.h"
#include "support/WorldTest.h"

namespace {

using namespace std::chrono_literals;

class CallbackThreadTest : public testing_support::WorldTest {
protected:
    void record(int value) {
        std::lock_guard lock(mutex);
        order.push_back(value);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> seen() {
        std::lock_guard lock(mutex);
        return order;
    }
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
};

TEST_F(CallbackThreadTest, JobsRunOnTheWorkerByDueTimeOnceTheClockHasPassedThem) {
    engine::CallbackThread thread;
    thread.post(300ms, [this] { record(3); });
    thread.post(100ms, [this] { record(1); });
    thread.post(100ms, [this] { record(2); });  // same time: posting order
    thread.flush();
    EXPECT_TRUE(seen().empty());  // no time has passed
    advanceWall(150ms);
    thread.flush();
    EXPECT_EQ(seen(), (std::vector<int>{1, 2}));
    EXPECT_EQ(thread.pending(), 1u);
    step(0.2f);  // the frame's end publishes the clock too
    thread.flush();
    EXPECT_EQ(seen(), (std::vector<int>{1, 2, 3}));
    for (auto id : threads) EXPECT_EQ(id, thread.workerId());
    EXPECT_NE(thread.workerId(), std::this_thread::get_id());
}

TEST_F(CallbackThreadTest, AJobPostedFromTheWorkerCountsFromThePublishedTime) {
    engine::CallbackThread thread;
    thread.post(10ms, [&] {
        record(1);
        EXPECT_TRUE(thread.onWorker());
        thread.post(0ms, [this] { record(2); });
        thread.post(500ms, [this] { record(3); });
    });
    step(0.1f);
    thread.flush();
    EXPECT_EQ(seen(), (std::vector<int>{1}));  // the follow-up is due at the time just published
    step(0.1f);
    thread.flush();
    EXPECT_EQ(seen(), (std::vector<int>{1, 2}));
    stepSeconds(0.5f);
    thread.flush();
    EXPECT_EQ(seen(), (std::vector<int>{1, 2, 3}));
}

TEST_F(CallbackThreadTest, AFrameEndsOnlyOnceWhatItMadeDueWasDelivered) {
    // A slow callback still lands before the next frame, so a run's frames hear of it at the
    // same frame however the threads are scheduled.
    engine::CallbackThread thread;
    thread.post(10ms, [this] {
        std::this_thread::sleep_for(20ms);
        record(1);
    });
    thread.post(50ms, [this] { record(2); });
    step(0.025f);
    EXPECT_EQ(seen(), (std::vector<int>{1}));
    step(0.025f);
    EXPECT_EQ(seen(), (std::vector<int>{1})) << "due at the time just published";
    step(0.025f);
    EXPECT_EQ(seen(), (std::vector<int>{1, 2}));
}

TEST_F(CallbackThreadTest, AThrowingJobIsLoggedAndJobsLeftAtTheEndAreDropped) {
    int later = 0;
    {
        engine::CallbackThread thread;
        thread.post(0ms, [] { throw std::runtime_error("callback broke"); });
        thread.post(0ms, [this] { record(1); });
        thread.post(1h, [&later] { ++later; });
        step(0.1f);
        thread.flush();
        EXPECT_EQ(seen(), (std::vector<int>{1}));
    }
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(log().contains("exception in a service callback: callback broke"));
}

}  // namespace
