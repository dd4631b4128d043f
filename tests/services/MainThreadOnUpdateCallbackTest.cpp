// The main-thread queue: what runs when, in which order, and what one failing action does
// to the others.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "services/MainThreadOnUpdateCallback.h"
#include "services/ServicesTest.h"

namespace services_test {
namespace {

using Queue = MainThreadOnUpdateCallback;

class MainThreadQueueTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        queue = Queue::Instance().get();
    }
    Queue* queue = nullptr;
    std::vector<int> ran;
};

TEST_F(MainThreadQueueTest, PostsFromAnotherThreadRunInTheNextUpdateInOrderAndPostsDuringABatchWait) {
    std::thread worker([this] {
        for (int i = 1; i <= 3; ++i) Queue::ExecuteInUpdate([this, i] { ran.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());  // never inside the post
    Queue::ExecuteInUpdate([this] {
        ran.push_back(4);
        Queue::ExecuteInUpdate([this] { ran.push_back(5); });
    });
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(MainThreadQueueTest, AFailingActionIsLoggedAndTheRestOfItsBatchStillRuns) {
    Queue::ExecuteInUpdate([this] { ran.push_back(1); });
    Queue::ExecuteInUpdate([] { throw std::runtime_error("log step failed"); });
    Queue::ExecuteInUpdate(nullptr);  // bound to nothing: skipped
    Queue::ExecuteInUpdate([this] { ran.push_back(3); });  // e.g. a reward hand-over
    EXPECT_NO_THROW(step());
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log().contains("log step failed"));
    EXPECT_EQ(log().count(engine::LogLevel::Error), 0u);  // the ordinary level
    Queue::ExecuteInUpdate([this] { ran.push_back(4); });
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(queue->stagedAdEventsQueue.empty());
}

TEST_F(MainThreadQueueTest, FramesWithNothingPendingTakeNoLock) {
    step();
    const auto before = Queue::LockCount();
    stepFrames(50);
    EXPECT_EQ(Queue::LockCount(), before);
    Queue::ExecuteInUpdate([] {});
    step();
    EXPECT_EQ(Queue::LockCount(), before + 2);  // the post and one drain
}

TEST_F(MainThreadQueueTest, ManyThreadsPostingWhileFramesRunLoseNothing) {
    constexpr int Threads = 8, Posts = 500;
    std::atomic<int> finished{0};
    int runs = 0;  // main thread only
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < Posts; ++i) Queue::ExecuteInUpdate([&runs] { ++runs; });
            finished.fetch_add(1);
        });
    // Frames drain while the posters post: a post racing a drain lands in this batch or the next.
    while (finished.load() < Threads) step();
    for (auto& p : posters) p.join();
    step();
    EXPECT_EQ(runs, Threads * Posts);
}

TEST_F(MainThreadQueueTest, ASecondQueueDestroysItselfAndPostsReachTheFirst) {
    auto& second = make<Queue>("Second queue");
    engine::Ref<engine::SceneObject> secondObject = &second.sceneObject();
    Queue::ExecuteInUpdate([this] { ran.push_back(1); });
    step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Queue::Instance().get(), queue);
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

}  // namespace
}  // namespace services_test
