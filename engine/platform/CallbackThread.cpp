#include "engine/platform/CallbackThread.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

struct LiveThreads {
    std::mutex mutex;
    std::vector<CallbackThread*> threads;
};

LiveThreads& live() {
    static LiveThreads* l = new LiveThreads;  // outlives static teardown
    return *l;
}

// Hands the wall clock to the callback threads at the end of each frame and waits for what
// is due, so what they deliver lands between two frames and the next frame sees all of it:
// which frame hears of a callback hangs on the clock, never on how the threads ran.
class CallbackClock final : public WorldSystem {
public:
    void onPhase(FramePhase phase) override {
        if (phase == FramePhase::EndOfFrame) CallbackThread::flushAll(World::current().wallClock().now());
    }
    uint32_t framePhases() const override { return phaseBit(FramePhase::EndOfFrame); }
};

}  // namespace

CallbackThread::CallbackThread() {
    {
        std::lock_guard lock(live().mutex);
        live().threads.push_back(this);
    }
    thread_ = std::thread([this] { run(); });
    workerId_ = thread_.get_id();
}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(live().mutex);
        auto& all = live().threads;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackThread::post(std::chrono::nanoseconds delay, std::function<void()> job) {
    std::chrono::nanoseconds base{};
    if (onWorker()) {
        std::lock_guard lock(mutex_);
        base = published_;
    } else {
        World& world = World::current();
        world.system<CallbackClock>();
        base = world.wallClock().now();
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace(std::make_pair(base + std::max(delay, std::chrono::nanoseconds{0}), ++sequence_), std::move(job));
    }
    wake_.notify_all();
}

void CallbackThread::flush() {
    if (onWorker()) return;  // a job waiting for itself would never return
    publish(World::current().wallClock().now());
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !dueLocked(); });
}

size_t CallbackThread::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + (busy_ ? 1 : 0);
}

void CallbackThread::publishAll(std::chrono::nanoseconds now) {
    std::lock_guard lock(live().mutex);
    for (CallbackThread* t : live().threads) t->publish(now);
}

void CallbackThread::flushAll(std::chrono::nanoseconds now) {
    // Held throughout: the threads are made and stopped on the main thread, which is here.
    std::lock_guard lock(live().mutex);
    for (CallbackThread* t : live().threads) t->publish(now);
    for (CallbackThread* t : live().threads) {
        if (t->onWorker()) continue;
        std::unique_lock wait(t->mutex_);
        t->idle_.wait(wait, [t] { return !t->busy_ && !t->dueLocked(); });
    }
}

void CallbackThread::publish(std::chrono::nanoseconds now) {
    {
        std::lock_guard lock(mutex_);
        published_ = now;
    }
    wake_.notify_all();
}

// Strictly before: a job due at the time just published waits for the next one, so work
// posted between frames never races the next frame.
bool CallbackThread::dueLocked() const { return !jobs_.empty() && jobs_.begin()->first.first < published_; }

void CallbackThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || dueLocked(); });
        if (stopping_) return;
        auto job = std::move(jobs_.begin()->second);
        jobs_.erase(jobs_.begin());
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::error(std::string("exception in a service callback: ") + e.what());
        }
        job = nullptr;  // what it captured goes now, not under the lock
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace engine
