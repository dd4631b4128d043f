#pragma once
// The thread an outside service calls back on, as real SDKs call back from threads of their
// own. Jobs run one at a time in order of their due time on the world's wall clock (equal
// times in posting order).
//
// The worker never reads the wall clock itself (it belongs to the main thread and may be a
// manual one a test drives): the main thread publishes it at the end of every frame and in
// flush(), and a job goes once the published time is past its due time. The frame's end
// waits for the jobs it made due, so callbacks are delivered between frames and what was
// delivered reaches the game in the next frame: with a manual clock a run repeats exactly,
// however fast the threads are. Nothing sleeps.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

class CallbackThread {
public:
    CallbackThread();
    // Stops the worker; jobs not yet delivered are dropped.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs `job` on the worker once `delay` has passed. On the main thread the delay counts
    // from the wall clock now; on the worker (a callback that starts the service's next
    // step) from the time last published. An exception from a job is logged.
    void post(std::chrono::nanoseconds delay, std::function<void()> job);

    // Main thread: publishes the wall clock, then blocks until every job due before it has
    // run, including the ones those jobs post that are due as well.
    void flush();

    bool onWorker() const { return std::this_thread::get_id() == workerId_; }
    std::thread::id workerId() const { return workerId_; }
    size_t pending() const;

    // The wall clock of the current world, to every live callback thread.
    static void publishAll(std::chrono::nanoseconds now);
    // publishAll, then waits until every thread ran what is due. The frame loop does this at
    // the end of every frame once a job has been posted in that world.
    static void flushAll(std::chrono::nanoseconds now);

private:
    void publish(std::chrono::nanoseconds now);
    void run();
    bool dueLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<std::pair<std::chrono::nanoseconds, uint64_t>, std::function<void()>> jobs_;
    std::chrono::nanoseconds published_{0};
    uint64_t sequence_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread::id workerId_;
    std::thread thread_;  // last: started when everything above exists, joined first
};

}  // namespace engine
