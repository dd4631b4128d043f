#pragma once
// Resumable routines on C++20 coroutines. A routine is a member function returning
// Routine, started with Component::startRoutine, and it waits with co_await on:
//   WaitForSeconds{s}          scaled game time (never ends at time scale 0)
//   WaitForSecondsRealtime{s}  real time
//   WaitForNextFrame{}         the routine phase of the next frame
//   WaitForFixedStep{}         after the next fixed physics step
//   WaitForEndOfFrame{}        the end of this frame (after every after-all-updates step)
//   WaitUntil{pred} / WaitWhile{pred}   checked in the routine phase of each frame
//   another Routine            runs it on the same component; resumes when it ends
// A wait of 0 seconds or less does not suspend; one of NaN or infinite seconds is refused
// (logged) and does not suspend either. Wait values are plain descriptors: one object may be
// awaited again and again, each use timing afresh.
// g++ 12 may destroy a temporary inside a co_await expression twice (a double free when the
// predicate captures a shared pointer), so awaiting a temporary WaitUntil or WaitWhile does
// not compile: name it first (`WaitUntil ready{...}; co_await ready;`).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return bool(handle_); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitForSeconds {
    float seconds = 0;
    struct Awaiter {
        float seconds;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {seconds}; }
};

struct WaitForSecondsRealtime {
    float seconds = 0;
    using Awaiter = WaitForSeconds::Awaiter;
    struct RealAwaiter : Awaiter {
        void await_suspend(Routine::Handle h) const;
    };
    RealAwaiter operator co_await() const noexcept { return {{seconds}}; }
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    struct Awaiter {
        const std::function<bool()>* condition;
        bool negate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& noexcept { return {&condition, false}; }
    Awaiter operator co_await() const&& = delete;  // name the wait: see the top of this file
};

struct WaitWhile {
    std::function<bool()> condition;
    WaitUntil::Awaiter operator co_await() const& noexcept { return {&condition, true}; }
    WaitUntil::Awaiter operator co_await() const&& = delete;
};

// The world's routine table; reached through Component::startRoutine and the waits.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    // Inline test first: most components switched off or destroyed own no routine.
    void stopAll(ObjectId owner) {
        if (mayOwn(owner)) stopOwned(owner);
    }
    // Stops the owner's routines and destroys their frames now (not one that is running):
    // called before the owner is freed, so no frame outlives it.
    void releaseFrames(ObjectId owner);
    bool running(RoutineHandle handle) const;
    size_t count() const;  // routines not yet ended

    // Frame phases.
    void resumeFrameWaits();   // time, next-frame and condition waits
    void resumeFixedStepWaits();
    void resumeEndOfFrameWaits();

private:
    friend class Routine;
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct WaitForNextFrame;
    friend struct WaitForFixedStep;
    friend struct WaitForEndOfFrame;
    friend struct WaitUntil;

public:
    struct Impl;
    static Impl& current();

private:
    bool mayOwn(ObjectId id) const { return id.index < ownedAt_.size() && ownedAt_[id.index] != 0; }
    void stopOwned(ObjectId owner);

    // Routines kept by slot of the owner's handle (any generation).
    std::vector<uint32_t> ownedAt_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
