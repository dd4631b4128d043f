#include "engine/time/Routine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

struct RoutineRecord {
    enum class Wait { None, GameTime, RealTime, NextFrame, FixedStep, EndOfFrame, Condition, Child };
    uint64_t id = 0;
    ObjectId owner;
    Routine::Handle handle;
    Wait wait = Wait::None;
    double until = 0;
    int frame = 0;
    uint64_t epoch = 0;
    std::function<bool()> condition;
    bool negate = false;
    RoutineRecord* parent = nullptr;
    RoutineRecord* child = nullptr;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

struct RoutineScheduler::Impl {
    std::vector<std::unique_ptr<RoutineRecord>> records;
    uint64_t nextId = 1;
    uint64_t fixedEpoch = 1;
    uint64_t endEpoch = 1;

    RoutineRecord* add(ObjectId owner, Routine::Handle h) {
        auto rec = std::make_unique<RoutineRecord>();
        rec->id = nextId++;
        rec->owner = owner;
        rec->handle = h;
        h.promise().record = rec.get();
        records.push_back(std::move(rec));
        return records.back().get();
    }

    RoutineRecord* find(uint64_t id) const {
        for (const auto& r : records)
            if (r->id == id) return r.get();
        return nullptr;
    }

    // The owner is there and not being destroyed.
    static bool ownerLive(const RoutineRecord& r) {
        const auto* c = static_cast<const Component*>(Object::find(r.owner));
        return c && !c->destroying();
    }

    void run(RoutineRecord* rec) {
        if (!ownerLive(*rec)) {
            stop(rec);
            return;
        }
        rec->wait = RoutineRecord::Wait::None;
        rec->running = true;
        rec->handle.resume();
        rec->running = false;
        if (!rec->handle.done()) return;
        rec->finished = true;
        if (auto err = rec->handle.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::error(std::string("exception in routine: ") + e.what());
            } catch (...) {
                Log::error("exception in routine");
            }
        }
        if (RoutineRecord* p = rec->parent) {
            p->child = nullptr;
            rec->parent = nullptr;
            if (!p->stopped && !p->running && p->wait == RoutineRecord::Wait::Child) run(p);
        }
    }

    void stop(RoutineRecord* rec) {
        for (RoutineRecord* r = rec; r; r = r->child) r->stopped = true;
    }

    bool dead(const RoutineRecord& r) const { return (r.finished || r.stopped) && !r.running; }

    // Frames are destroyed outside any resumption; their local destructors may start routines.
    void collect() {
        std::vector<std::unique_ptr<RoutineRecord>> gone;
        auto it = std::stable_partition(records.begin(), records.end(), [&](auto& r) { return !dead(*r); });
        for (auto i = it; i != records.end(); ++i) gone.push_back(std::move(*i));
        records.erase(it, records.end());
        for (auto& r : gone) {
            if (r->child) r->child->parent = nullptr;
            if (r->parent) r->parent->child = nullptr;
        }
        for (auto& r : gone)
            if (r->handle) r->handle.destroy();
    }

    template <class Ready>
    void resumeWhere(Ready ready) {
        const size_t n = records.size();
        for (size_t i = 0; i < n; ++i) {
            RoutineRecord* r = records[i].get();
            if (r->stopped || r->finished || r->running) continue;
            if (!ownerLive(*r)) {
                stop(r);
                continue;
            }
            if (ready(*r)) run(r);
        }
        collect();
    }
};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : impl_->records) r->stopped = true;
    impl_->collect();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    RoutineRecord* rec = impl_->add(owner.objectId(), h);
    const uint64_t id = rec->id;
    impl_->run(rec);
    return RoutineHandle{id};
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!handle) return;
    if (RoutineRecord* r = impl_->find(handle.id)) impl_->stop(r);
}

void RoutineScheduler::stopAll(ObjectId owner) {
    for (auto& r : impl_->records)
        if (r->owner == owner) impl_->stop(r.get());
}

void RoutineScheduler::releaseFrames(ObjectId owner) {
    // By index: a frame's destructor may start routines of other owners.
    for (size_t i = 0; i < impl_->records.size(); ++i) {
        RoutineRecord* r = impl_->records[i].get();
        if (r->owner != owner) continue;
        r->stopped = true;
        if (r->running || !r->handle) continue;
        Routine::Handle h = r->handle;
        r->handle = {};
        r->finished = true;
        h.destroy();
    }
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    const RoutineRecord* r = impl_->find(handle.id);
    return r && !r->finished && !r->stopped;
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (const auto& r : impl_->records) n += !r->finished && !r->stopped;
    return n;
}

void RoutineScheduler::resumeFrameWaits() {
    const double now = Time::time();
    const double real = Time::unscaledTime();
    const int frame = Time::frameCount();
    impl_->resumeWhere([&](RoutineRecord& r) {
        using W = RoutineRecord::Wait;
        switch (r.wait) {
            case W::GameTime: return now >= r.until;
            case W::RealTime: return real >= r.until;
            case W::NextFrame: return frame > r.frame;
            case W::Condition: {
                bool value = false;
                try {
                    value = r.condition();
                } catch (const std::exception& e) {
                    Log::error(std::string("exception in routine condition: ") + e.what());
                    r.stopped = true;
                    return false;
                }
                return value != r.negate;
            }
            default: return false;
        }
    });
}

void RoutineScheduler::resumeFixedStepWaits() {
    const uint64_t epoch = impl_->fixedEpoch++;
    impl_->resumeWhere([&](RoutineRecord& r) {
        return r.wait == RoutineRecord::Wait::FixedStep && r.epoch <= epoch;
    });
}

void RoutineScheduler::resumeEndOfFrameWaits() {
    const uint64_t epoch = impl_->endEpoch++;
    impl_->resumeWhere([&](RoutineRecord& r) {
        return r.wait == RoutineRecord::Wait::EndOfFrame && r.epoch <= epoch;
    });
}

// ---------------------------------------------------------------- awaiters

RoutineScheduler::Impl& RoutineScheduler::current() { return *World::current().routines().impl_; }

static RoutineScheduler::Impl& impl() { return RoutineScheduler::current(); }

bool Routine::await_suspend(Handle parent) {
    RoutineRecord* p = parent.promise().record;
    Handle h = release();
    RoutineRecord* c = impl().add(p->owner, h);
    c->parent = p;
    p->child = c;
    p->wait = RoutineRecord::Wait::Child;
    impl().run(c);
    if (c->finished) {
        p->wait = RoutineRecord::Wait::None;
        return false;  // the child ended without waiting: go straight on
    }
    return true;
}

void WaitForSeconds::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = RoutineRecord::Wait::GameTime;
    r->until = Time::time() + seconds;
}

bool WaitForSeconds::Awaiter::await_ready() const noexcept {
    if (std::isfinite(seconds)) return seconds <= 0;
    Log::error("a routine asked to wait " + std::to_string(seconds) + " seconds; the wait is refused");
    return true;
}

void WaitForSecondsRealtime::RealAwaiter::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = RoutineRecord::Wait::RealTime;
    r->until = Time::unscaledTime() + seconds;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = RoutineRecord::Wait::NextFrame;
    r->frame = Time::frameCount();
}

void WaitForFixedStep::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = RoutineRecord::Wait::FixedStep;
    r->epoch = impl().fixedEpoch;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = RoutineRecord::Wait::EndOfFrame;
    r->epoch = impl().endEpoch;
}

void WaitUntil::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = RoutineRecord::Wait::Condition;
    r->condition = *condition;
    r->negate = negate;
}

}  // namespace engine
