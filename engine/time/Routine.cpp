#include "engine/time/Routine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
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
    uint64_t waitSerial = 0;  // moves on at every wait, so older queue entries read as stale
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

// Routines are reached by what they wait for: time waits in heaps by due time, the others in
// short lists of the routines waiting that way, so a frame costs only the routines due in it.
// Ready routines resume in start order, as one pass over every routine would have them.
struct RoutineScheduler::Impl {
    struct Entry {
        uint64_t id;
        uint64_t serial;
    };
    struct Due {
        double until;
        uint64_t id;
        uint64_t serial;
        bool operator>(const Due& o) const { return until != o.until ? until > o.until : id > o.id; }
    };
    using DueHeap = std::vector<Due>;

    std::unordered_map<uint64_t, std::unique_ptr<RoutineRecord>> records;
    std::unordered_map<uint64_t, std::vector<uint64_t>> byOwner;
    // The scheduler's count of routines by owner slot: tells an owner of none without a hash lookup.
    std::vector<uint32_t>& ownedAt;
    DueHeap gameDue, realDue;
    std::vector<Entry> polled;      // next-frame and condition waits
    std::vector<Entry> fixedWaits, endWaits;
    std::vector<uint64_t> ended;    // stopped or finished, to collect
    // Buffers a phase borrows and hands back, so a frame's phases allocate nothing once they
    // have grown; a phase run inside another (a nested step) finds them taken and makes its own.
    std::vector<RoutineRecord*> candidateSpare;
    std::vector<Entry> takenSpare;
    // Buffers of the frame phase: the records its entries were found at.
    std::vector<RoutineRecord*> foundSpare;
    uint64_t nextId = 1;
    // Moves on whenever collect frees records: a record found before still stands while it has not.
    uint64_t freeings = 0;
    uint64_t fixedEpoch = 1;
    uint64_t endEpoch = 1;

    static uint64_t keyOf(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

    explicit Impl(std::vector<uint32_t>& owned) : ownedAt(owned) {}

    RoutineRecord* add(ObjectId owner, Routine::Handle h) {
        auto rec = std::make_unique<RoutineRecord>();
        rec->id = nextId++;
        rec->owner = owner;
        rec->handle = h;
        h.promise().record = rec.get();
        RoutineRecord* out = rec.get();
        byOwner[keyOf(owner)].push_back(out->id);
        if (owner.index >= ownedAt.size()) ownedAt.resize(size_t(owner.index) + 1, 0);
        ++ownedAt[owner.index];
        records.emplace(out->id, std::move(rec));
        return out;
    }

    RoutineRecord* find(uint64_t id) const {
        auto it = records.find(id);
        return it == records.end() ? nullptr : it->second.get();
    }

    // The record still waits as it did when the entry was made.
    RoutineRecord* waiting(uint64_t id, uint64_t serial) const {
        RoutineRecord* r = find(id);
        return r && r->waitSerial == serial && !r->stopped && !r->finished ? r : nullptr;
    }

    void wait(RoutineRecord* r, RoutineRecord::Wait kind) {
        using W = RoutineRecord::Wait;
        r->wait = kind;
        const uint64_t serial = ++r->waitSerial;
        switch (kind) {
            case W::GameTime:
                gameDue.push_back(Due{r->until, r->id, serial});
                std::push_heap(gameDue.begin(), gameDue.end(), std::greater<>());
                break;
            case W::RealTime:
                realDue.push_back(Due{r->until, r->id, serial});
                std::push_heap(realDue.begin(), realDue.end(), std::greater<>());
                break;
            case W::NextFrame:
            case W::Condition: polled.push_back(Entry{r->id, serial}); break;
            case W::FixedStep: fixedWaits.push_back(Entry{r->id, serial}); break;
            case W::EndOfFrame: endWaits.push_back(Entry{r->id, serial}); break;
            default: break;
        }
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
        ++rec->waitSerial;
        rec->running = true;
        rec->handle.resume();
        rec->running = false;
        if (!rec->handle.done()) return;
        rec->finished = true;
        ended.push_back(rec->id);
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
        for (RoutineRecord* r = rec; r; r = r->child) {
            if (!r->stopped) ended.push_back(r->id);
            r->stopped = true;
        }
    }

    bool dead(const RoutineRecord& r) const { return (r.finished || r.stopped) && !r.running; }

    // Frames are destroyed outside any resumption; their local destructors may start routines.
    void collect() {
        if (ended.empty()) return;
        std::vector<uint64_t> ids;
        ids.swap(ended);
        std::vector<std::unique_ptr<RoutineRecord>> gone;
        for (uint64_t id : ids) {
            auto it = records.find(id);
            if (it == records.end()) continue;
            if (!dead(*it->second)) {
                if (it->second->stopped || it->second->finished) ended.push_back(id);  // still running: later
                continue;
            }
            gone.push_back(std::move(it->second));
            records.erase(it);
        }
        if (!gone.empty()) ++freeings;
        for (auto& r : gone) {
            auto owned = byOwner.find(keyOf(r->owner));
            if (owned != byOwner.end()) {
                std::erase(owned->second, r->id);
                if (owned->second.empty()) byOwner.erase(owned);
            }
            --ownedAt[r->owner.index];
            if (r->child) r->child->parent = nullptr;
            if (r->parent) r->parent->child = nullptr;
        }
        for (auto& r : gone)
            if (r->handle) r->handle.destroy();
    }

    // The candidates of a phase, checked and resumed in start order; entries of candidates
    // that are not ready go back to `keep`.
    template <class Ready>
    void resume(std::vector<RoutineRecord*>& candidates, Ready ready) {
        resumeReady(candidates, ready);
        collect();
    }

    // The same without the collection that ends it.
    template <class Ready>
    void resumeReady(std::vector<RoutineRecord*>& candidates, Ready ready) {
        // Most frames resume one routine or none.
        if (candidates.size() > 1) {
            std::sort(candidates.begin(), candidates.end(),
                      [](const RoutineRecord* a, const RoutineRecord* b) { return a->id < b->id; });
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        }
        for (RoutineRecord* r : candidates) {
            if (r->stopped || r->finished || r->running) continue;
            if (!ownerLive(*r)) {
                stop(r);
                continue;
            }
            if (ready(*r)) run(r);
        }
    }

    static bool waitsAsEntered(const RoutineRecord& r, uint64_t serial) {
        return r.waitSerial == serial && !r.stopped && !r.finished;
    }

    static bool anyDue(const DueHeap& heap, double now) { return !heap.empty() && heap.front().until <= now; }

    void popDue(DueHeap& heap, double now, std::vector<RoutineRecord*>& out) {
        while (!heap.empty() && heap.front().until <= now) {
            const Due d = heap.front();
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            heap.pop_back();
            if (RoutineRecord* r = waiting(d.id, d.serial)) out.push_back(r);
        }
    }

    // Takes a list's live entries as candidates; those still waiting the same way after the
    // phase go back on the list.
    template <class Ready>
    void resumeList(std::vector<Entry>& list, Ready ready) {
        if (list.empty()) {
            collect();
            return;
        }
        std::vector<Entry> taken;
        taken.swap(takenSpare);
        taken.swap(list);  // the list goes on in the spare's storage
        std::vector<RoutineRecord*> candidates;
        candidates.swap(candidateSpare);
        for (const Entry& e : taken)
            if (RoutineRecord* r = waiting(e.id, e.serial)) candidates.push_back(r);
        resume(candidates, ready);
        for (const Entry& e : taken)
            if (waiting(e.id, e.serial)) list.push_back(e);
        giveBack(candidates, taken);
    }

    void giveBack(std::vector<RoutineRecord*>& candidates, std::vector<Entry>& taken) {
        candidates.clear();
        taken.clear();
        if (candidates.capacity() > candidateSpare.capacity()) candidateSpare.swap(candidates);
        if (taken.capacity() > takenSpare.capacity()) takenSpare.swap(taken);
    }
};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>(ownedAt_)) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, r] : impl_->records) {
        r->stopped = true;
        impl_->ended.push_back(id);
    }
    // Destructors of frames may start routines of their own; those go too.
    for (int pass = 0; pass < 4 && !impl_->ended.empty(); ++pass) {
        impl_->collect();
        for (auto& [id, r] : impl_->records)
            if (!r->stopped) {
                r->stopped = true;
                impl_->ended.push_back(id);
            }
    }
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

void RoutineScheduler::stopOwned(ObjectId owner) {
    auto it = impl_->byOwner.find(Impl::keyOf(owner));
    if (it == impl_->byOwner.end()) return;
    const std::vector<uint64_t> ids = it->second;
    for (uint64_t id : ids)
        if (RoutineRecord* r = impl_->find(id)) impl_->stop(r);
}

void RoutineScheduler::releaseFrames(ObjectId owner) {
    if (!mayOwn(owner)) return;
    auto it = impl_->byOwner.find(Impl::keyOf(owner));
    if (it == impl_->byOwner.end()) return;
    // A copy: a frame's destructor may start routines of other owners.
    const std::vector<uint64_t> ids = it->second;
    for (uint64_t id : ids) {
        RoutineRecord* r = impl_->find(id);
        if (!r) continue;
        if (!r->stopped && !r->finished) impl_->ended.push_back(id);
        r->stopped = true;
        if (r->running || !r->handle) continue;
        Routine::Handle h = r->handle;
        r->handle = {};
        r->finished = true;
        impl_->ended.push_back(id);
        h.destroy();
    }
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    const RoutineRecord* r = impl_->find(handle.id);
    return r && !r->finished && !r->stopped;
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (const auto& [id, r] : impl_->records) n += !r->finished && !r->stopped;
    return n;
}

void RoutineScheduler::resumeFrameWaits() {
    const double now = Time::time();
    const double real = Time::unscaledTime();
    const int frame = Time::frameCount();
    Impl& m = *impl_;
    std::vector<RoutineRecord*> candidates;
    candidates.swap(m.candidateSpare);
    if (Impl::anyDue(m.gameDue, now)) m.popDue(m.gameDue, now, candidates);
    if (Impl::anyDue(m.realDue, real)) m.popDue(m.realDue, real, candidates);
    std::vector<Impl::Entry> taken;
    taken.swap(m.takenSpare);
    taken.swap(m.polled);  // the waits made in this phase go in the spare's storage
    // Each entry's record is looked up once: found again after the resumptions unless a
    // collection (a nested frame's) may have freed it.
    std::vector<RoutineRecord*> found;
    found.swap(m.foundSpare);
    for (const Impl::Entry& e : taken) {
        RoutineRecord* r = m.waiting(e.id, e.serial);
        found.push_back(r);
        if (r) candidates.push_back(r);
    }
    const uint64_t freeings = m.freeings;
    m.resumeReady(candidates, [&](RoutineRecord& r) {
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
                    m.ended.push_back(r.id);
                    return false;
                }
                return value != r.negate;
            }
            default: return false;
        }
    });
    // Those still waiting as they were go back on the list, ahead of the collection: what it
    // ends no longer waits as it did, and an entry it leaves stale is passed over next frame.
    if (m.freeings == freeings) {
        for (size_t i = 0; i < taken.size(); ++i)
            if (found[i] && Impl::waitsAsEntered(*found[i], taken[i].serial)) m.polled.push_back(taken[i]);
    } else {
        for (const Impl::Entry& e : taken)
            if (m.waiting(e.id, e.serial)) m.polled.push_back(e);
    }
    m.collect();
    found.clear();
    if (found.capacity() > m.foundSpare.capacity()) m.foundSpare.swap(found);
    m.giveBack(candidates, taken);
}

void RoutineScheduler::resumeFixedStepWaits() {
    const uint64_t epoch = impl_->fixedEpoch++;
    impl_->resumeList(impl_->fixedWaits, [&](RoutineRecord& r) {
        return r.wait == RoutineRecord::Wait::FixedStep && r.epoch <= epoch;
    });
}

void RoutineScheduler::resumeEndOfFrameWaits() {
    const uint64_t epoch = impl_->endEpoch++;
    impl_->resumeList(impl_->endWaits, [&](RoutineRecord& r) {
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
    impl().wait(p, RoutineRecord::Wait::Child);
    impl().run(c);
    if (c->finished) {
        p->wait = RoutineRecord::Wait::None;
        return false;  // the child ended without waiting: go straight on
    }
    return true;
}

void WaitForSeconds::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->until = Time::time() + seconds;
    impl().wait(r, RoutineRecord::Wait::GameTime);
}

bool WaitForSeconds::Awaiter::await_ready() const noexcept {
    if (std::isfinite(seconds)) return seconds <= 0;
    Log::error("a routine asked to wait " + std::to_string(seconds) + " seconds; the wait is refused");
    return true;
}

void WaitForSecondsRealtime::RealAwaiter::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->until = Time::unscaledTime() + seconds;
    impl().wait(r, RoutineRecord::Wait::RealTime);
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->frame = Time::frameCount();
    impl().wait(r, RoutineRecord::Wait::NextFrame);
}

void WaitForFixedStep::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->epoch = impl().fixedEpoch;
    impl().wait(r, RoutineRecord::Wait::FixedStep);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->epoch = impl().endEpoch;
    impl().wait(r, RoutineRecord::Wait::EndOfFrame);
}

void WaitUntil::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->condition = *condition;
    r->negate = negate;
    impl().wait(r, RoutineRecord::Wait::Condition);
}

}  // namespace engine
