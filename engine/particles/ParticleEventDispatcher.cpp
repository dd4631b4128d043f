/*
 * Carries an emitter's births, frames, triggers and deaths to game callbacks, and keeps attached
 * objects and per-particle records matched to the emitter's particle list. The emitter drives the
 * private step methods; callbacks may call back into the public ones, so the loops look again at
 * the dispatcher and the particle count as they go. attached_ is ordered by particle id, with
 * follows_ mapping each object back to its particle, while data_ is ordered by particle index, so
 * removals have to be reported through removed() or cleared(). Detaching only marks entries;
 * compact() and follow() close the gaps later.
 */
#include "engine/particles/ParticleEventDispatcher.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

// Raises the shared change count, as enabling and disabling do, because an emitter left to rest
// may have been judged by what this dispatcher held.
ParticleEventDispatcher::~ParticleEventDispatcher() { ++ParticleDispatcherChanges::count; }

void ParticleEventDispatcher::onEnable() { ++ParticleDispatcherChanges::count; }

void ParticleEventDispatcher::onDisable() { ++ParticleDispatcherChanges::count; }

ParticleSystem* ParticleEventDispatcher::particleSystem() const {
    // Asked per birth and per record.
    return sceneObject().exactComponent<ParticleSystem>();
}

// Present in the emitter's list is enough here: the remaining lifetime is not tested, so a
// particle that has run out still counts until the emitter removes it.
bool ParticleEventDispatcher::live(int particleId) const {
    const ParticleSystem* s = particleSystem();
    return s && s->indexOf(particleId) >= 0;
}

// Packs the index into the high 32 bits and the generation below it: index 1, generation 3 gives
// 4294967296 + 3 = 4294967299. It works from the id the reference holds, not from the object,
// since follow() needs the key of an entry whose get() has come back null.
uint64_t ParticleEventDispatcher::key(const Ref<SceneObject>& o) {
    const ObjectId id = o.objectId();
    return (uint64_t(id.index) << 32) | id.generation;
}

// The const_cast only serves to build the reference the id is read from; the object is not
// changed.
uint64_t ParticleEventDispatcher::key(const SceneObject& o) { return key(Ref<SceneObject>(const_cast<SceneObject*>(&o))); }

// Without an emitter there is no space to convert from, and the position comes back unchanged.
Vector3 ParticleEventDispatcher::particleToWorld(const Vector3& position) const {
    const ParticleSystem* s = particleSystem();
    return s ? s->toWorld(position) : position;
}

// ---------------------------------------------------------------- triggers

ParticleTrigger& ParticleEventDispatcher::addTrigger(ParticleTrigger::Condition condition) {
    // A new trigger can give a stopped, empty emitter work, so the particle phase has to be told
    // to look again.
    ++ParticleDispatcherChanges::count;
    // Each trigger has its own allocation, so the returned reference survives growth of triggers_
    // and removal of its neighbours.
    triggers_.push_back(std::make_unique<ParticleTrigger>());
    triggers_.back()->condition = condition;
    return *triggers_.back();
}

ParticleTrigger& ParticleEventDispatcher::addFrameTrigger(std::function<void(const ParticleEventInfo&)> callback) {
    ParticleTrigger& t = addTrigger(ParticleTrigger::Condition::Frame);
    t.callback.add(std::move(callback));
    return t;
}

ParticleTrigger& ParticleEventDispatcher::addStepTrigger(std::function<void(ParticleSystem&)> step, const Object* handler,
                                                         bool walksParticles) {
    ParticleTrigger& t = addTrigger(ParticleTrigger::Condition::Step);
    t.walksParticles = walksParticles;
    if (handler) {
        // Keeps the handler's id rather than its pointer, so the check before each call can tell
        // that the object is gone without touching it.
        const ObjectId life = handler->objectId();
        t.step = [life, step = std::move(step)](ParticleSystem& s) {
            if (Object::alive(life)) step(s);
        };
    } else {
        t.step = std::move(step);
    }
    return t;
}

// Serves the catch in eachLive(), a template in the header; defined here, it spares that header
// the logging include.
void ParticleEventDispatcher::logTriggerError(const std::exception& e) {
    Log::error(std::string("exception in particle trigger: ") + e.what());
}

// Finds the trigger by address, so it takes the reference an add call returned, not a copy. During
// a step the entry leaves triggers_ at once, which is how runTriggers() knows to skip it, while
// the object itself waits in retired_.
bool ParticleEventDispatcher::removeTrigger(const ParticleTrigger& trigger) {
    for (auto it = triggers_.begin(); it != triggers_.end(); ++it)
        if (it->get() == &trigger) {
            if (runningTriggers_ > 0) {
                // It may be the one running: freed once the step is over.
                retired_.push_back(std::move(*it));
                retired_.back()->callback.clear();
                retired_.back()->step = nullptr;
            }
            triggers_.erase(it);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- attachments

std::pair<size_t, size_t> ParticleEventDispatcher::attachedRange(int particleId) const {
    // The binary search relies on attached_ being ordered by particle id. With entries for
    // particles 3, 3, 5, asking for 3 gives [0, 2) and asking for 4 gives the empty range [2, 2),
    // which is also where an entry for 4 belongs. Released entries are included, so callers test
    // the flag themselves.
    const auto first = std::lower_bound(attached_.begin(), attached_.end(), particleId,
                                        [](const Attachment& a, int id) { return a.particleId < id; });
    auto last = first;
    while (last != attached_.end() && last->particleId == particleId) ++last;
    return {static_cast<size_t>(first - attached_.begin()), static_cast<size_t>(last - attached_.begin())};
}

bool ParticleEventDispatcher::attach(int particleId, SceneObject& object, const Vector3& offset, bool alignToTravel) {
    // Tested before anything is changed: a failed attach leaves the object following whatever it
    // followed before.
    if (!live(particleId)) return false;
    // An object follows one particle at a time, so its earlier entry is released first. This must
    // come before follows_ is written below, because release() erases the object's key.
    if (auto it = follows_.find(key(object)); it != follows_.end()) detach(it->second, object);
    // After the particle's others; the newest particle's go at the end.
    const size_t at = attachedRange(particleId).second;
    // Inserting can only push released entries to the right, so firstReleased_ still has none
    // before it and needs no update.
    attached_.insert(attached_.begin() + static_cast<std::ptrdiff_t>(at),
                     Attachment{particleId, Ref<SceneObject>(&object), offset, alignToTravel});
    follows_[key(object)] = particleId;
    ++ParticleDispatcherChanges::count;
    return true;
}

std::vector<SceneObject*> ParticleEventDispatcher::attachments(int particleId) const {
    std::vector<SceneObject*> out;
    const auto [first, last] = attachedRange(particleId);
    for (size_t k = first; k < last; ++k)
        if (SceneObject* o = attached_[k].object.get(); o && !attached_[k].released) out.push_back(o);
    return out;
}

std::vector<SceneObject*> ParticleEventDispatcher::allAttachments() const {
    std::vector<SceneObject*> out;
    for (const Attachment& a : attached_)
        if (SceneObject* o = a.object.get(); o && !a.released) out.push_back(o);
    return out;
}

// Marks the entry without moving anything, so the index ranges held by the detach loops stay good.
// The first mark after a clean-up sets firstReleased_ afresh and later ones can only lower it:
// releasing 4, then 2, then 7 leaves it at 2.
void ParticleEventDispatcher::release(size_t k) {
    Attachment& a = attached_[k];
    follows_.erase(key(a.object));
    a.released = true;
    firstReleased_ = released_ == 0 ? k : std::min(firstReleased_, k);
    ++released_;
}

bool ParticleEventDispatcher::detach(int particleId, const SceneObject& object) {
    const auto [first, last] = attachedRange(particleId);
    for (size_t k = first; k < last; ++k)
        if (!attached_[k].released && attached_[k].object.get() == &object) {
            release(k);
            return true;
        }
    return false;
}

void ParticleEventDispatcher::detach(int particleId) {
    const auto [first, last] = attachedRange(particleId);
    for (size_t k = first; k < last; ++k)
        if (!attached_[k].released) release(k);
}

// Empties the list outright instead of marking. firstReleased_ may keep an old value, since it is
// read only while released_ is above 0 and release() resets it on the first mark.
void ParticleEventDispatcher::detachAll() {
    attached_.clear();
    follows_.clear();
    released_ = 0;
}

// compact() advances through the ids and the attachments together and would miss matches in
// unsorted ids, so they are sorted in a copy when needed; the caller's list is left alone.
void ParticleEventDispatcher::compactAny(const std::vector<int>& ids) {
    if (std::is_sorted(ids.begin(), ids.end())) return compact(ids);
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    compact(sorted);
}

void ParticleEventDispatcher::compact(const std::vector<int>& ids) {
    if (attached_.empty()) return;
    // Entries before both the first released one and the first of `ids` stay where they are.
    size_t from = attached_.size();
    if (!ids.empty()) from = attachedRange(ids.front()).first;
    if (released_ > 0) from = std::min(from, firstReleased_);
    // w is the next slot to keep and d the next id to drop. With entries for particles 3, 3, 5, 8
    // and ids {5}, the pass starts at slot 2, drops 5, moves 8 into its place and leaves w at 3.
    size_t w = from, d = 0;
    for (size_t r = from; r < attached_.size(); ++r) {
        Attachment& a = attached_[r];
        // A released entry's key left follows_ in release(). It must not be erased again here: the
        // object may have been attached anew since, and the key would then belong to that newer
        // entry.
        if (a.released) continue;
        while (d < ids.size() && ids[d] < a.particleId) ++d;
        if (d < ids.size() && ids[d] == a.particleId) {
            follows_.erase(key(a.object));
            continue;
        }
        if (w != r) attached_[w] = std::move(a);
        ++w;
    }
    attached_.resize(w);
    released_ = 0;
}

// ---------------------------------------------------------------- client data

bool ParticleEventDispatcher::setClientData(int particleId, const std::string& k, std::shared_ptr<ParticleClientData> value) {
    const ParticleSystem* s = particleSystem();
    const int index = s ? s->indexOf(particleId) : -1;
    if (index < 0) return false;
    // data_ only reaches as far as the last particle given a record: storing at index 6 when it
    // holds 2 entries grows it to 7, with empty ones between.
    if (static_cast<size_t>(index) >= data_.size()) data_.resize(static_cast<size_t>(index) + 1);
    Entries& entries = data_[static_cast<size_t>(index)];
    for (auto& [name, v] : entries)
        if (name == k) {
            v = std::move(value);
            return true;
        }
    // Counted before the record goes in, while the entry is still empty, so a particle with
    // several keys counts once.
    if (entries.empty()) ++dataCount_;
    entries.emplace_back(k, std::move(value));
    return true;
}

ParticleClientData* ParticleEventDispatcher::clientData(int particleId, std::string_view k) const {
    // Spares the id search when no records are held at all.
    if (data_.empty()) return nullptr;
    const ParticleSystem* s = particleSystem();
    return s ? clientDataAt(s->indexOf(particleId), k) : nullptr;
}

bool ParticleEventDispatcher::removeClientData(int particleId, std::string_view k) {
    const ParticleSystem* s = particleSystem();
    const int index = s ? s->indexOf(particleId) : -1;
    if (index < 0 || static_cast<size_t>(index) >= data_.size()) return false;
    auto& entries = data_[static_cast<size_t>(index)];
    for (auto e = entries.begin(); e != entries.end(); ++e)
        if (e->first == k) {
            entries.erase(e);
            // The emptied entry stays in place, because closing it up would shift the records of
            // later particles onto the wrong indices.
            if (entries.empty()) --dataCount_;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- the emitter's step

void ParticleEventDispatcher::frameStart(ParticleSystem& s) {
    // Most emitters' frame events have no listener: no call to make for them.
    if (frameStartEvent.empty() || !sending()) return;
    ParticleFrameInfo info{this, &s};
    World::current().guarded("particle frame start", [&] { frameStartEvent.invoke(info); });
}

void ParticleEventDispatcher::frameEnd(ParticleSystem& s) {
    if (frameEndEvent.empty() || !sending()) return;
    ParticleFrameInfo info{this, &s};
    World::current().guarded("particle frame end", [&] { frameEndEvent.invoke(info); });
}

// The listener gets a copy taken now, so each particle's event shows what earlier listeners wrote
// back to the emitter.
void ParticleEventDispatcher::sendParticle(Signal<const ParticleEventInfo&>& event, ParticleSystem& s, int i,
                                           const char* what) {
    ParticleEventInfo info;
    info.dispatcher = this;
    info.system = &s;
    info.index = i;
    info.particle = s.particle(i);
    info.particleId = info.particle.id;
    World::current().guarded(what, [&] { event.invoke(info); });
}

// Covers the indices from first up to but not including end. A listener may destroy or disable the
// dispatcher or shrink the particle list, so all three are tested before each event.
void ParticleEventDispatcher::births(ParticleSystem& s, int first, int end) {
    const Ref<ParticleEventDispatcher> self(this);
    for (int i = first; i < end && self && sending(); ++i) {
        if (i >= s.particleCount()) return;
        sendParticle(birthEvent, s, i, "particle birth");
    }
}

void ParticleEventDispatcher::runTriggers(ParticleSystem& s) {
    if (!sending() || triggers_.empty()) return;
    const Ref<ParticleEventDispatcher> self(this);
    // Triggers added during the step wait for the next one; removed ones are skipped. The
    // few an emitter has are listed on the stack.
    constexpr size_t Few = 8;
    ParticleTrigger* few[Few];
    std::vector<ParticleTrigger*> many;
    const size_t count = triggers_.size();
    ParticleTrigger** now = few;
    if (count > Few) {
        many.resize(count);
        now = many.data();
    }
    // The pointers can be compared safely later on: a trigger removed during the step is parked in
    // retired_, so its address cannot be taken by a new one.
    for (size_t k = 0; k < count; ++k) now[k] = triggers_[k].get();
    ++runningTriggers_;
    // Lowers the running count on every way out of the method. Retired triggers are freed only
    // when the outermost run ends, and nothing is touched if the dispatcher itself has gone.
    struct Done {
        ParticleEventDispatcher* d;
        const Ref<ParticleEventDispatcher>& self;
        ~Done() {
            if (!self) return;
            if (--d->runningTriggers_ == 0) d->retired_.clear();
        }
    } done{this, self};
    for (size_t k = 0; k < count; ++k) {
        ParticleTrigger* t = now[k];
        if (!self) return;
        const bool stillThere =
            std::any_of(triggers_.begin(), triggers_.end(), [t](const std::unique_ptr<ParticleTrigger>& x) { return x.get() == t; });
        if (!stillThere) continue;
        if (t->condition == ParticleTrigger::Condition::Step) {
            if (t->step && !(t->walksParticles && s.particleCount() == 0))
                World::current().guarded("particle trigger", [&] { t->step(s); });
            continue;
        }
        for (int i = 0; i < s.particleCount() && self; ++i) {
            const Particle& p = s.particles()[static_cast<size_t>(i)];
            if (!p.alive()) continue;
            ParticleTriggerInfo info;
            info.dispatcher = this;
            info.system = &s;
            info.index = i;
            info.particle = p;
            info.particleId = p.id;
            if (t->condition == ParticleTrigger::Condition::Custom) {
                bool any = false;
                for (auto& condition : t->conditions) {
                    // Cleared before each condition so that one cannot see the answer of another;
                    // the results are gathered in any, and no condition is skipped once one has
                    // said yes.
                    info.doTrigger = false;
                    World::current().guarded("particle trigger condition", [&] { condition(info); });
                    any = any || info.doTrigger;
                }
                if (!any) continue;
                // A condition may have removed particles or written to this one, so the index is
                // tested again and the copy refreshed before the callback sees it.
                if (i >= s.particleCount()) break;
                info.particle = s.particles()[static_cast<size_t>(i)];
            }
            World::current().guarded("particle trigger", [&] { t->callback.invoke(info); });
        }
    }
}

void ParticleEventDispatcher::deaths(ParticleSystem& s, const std::vector<int>& indices) {
    const Ref<ParticleEventDispatcher> self(this);
    for (int i : indices) {
        if (!self || !sending()) return;
        if (i >= s.particleCount()) return;
        sendParticle(deathEvent, s, i, "particle death");
    }
}

void ParticleEventDispatcher::removed(const std::vector<int>& deadIds, const std::vector<int>& deadIndices,
                                      const std::vector<int>& erased) {
    // The dead indices refer to the list before the removal, so their records are dropped before
    // the holes are closed. An entry cleared here is empty by the time the loop below meets it,
    // and so is not taken off dataCount_ twice.
    compactAny(deadIds);
    for (int i : deadIndices)
        if (static_cast<size_t>(i) < data_.size() && !data_[static_cast<size_t>(i)].empty()) {
            data_[static_cast<size_t>(i)].clear();
            --dataCount_;
        }
    // Close the holes the way the emitter closed its list.
    size_t w = 0, e = 0;
    // With four entries and erased {1}, entry 0 stays, 1 is dropped, and 2 and 3 move to 1 and 2.
    // Erased indices beyond the end of data_ match nothing, as those particles held no records.
    for (size_t r = 0; r < data_.size(); ++r) {
        if (e < erased.size() && static_cast<size_t>(erased[e]) == r) {
            if (!data_[r].empty()) --dataCount_;
            ++e;
            continue;
        }
        if (w != r) data_[w] = std::move(data_[r]);
        ++w;
    }
    data_.resize(w);
}

void ParticleEventDispatcher::cleared(const std::vector<int>& ids) {
    compactAny(ids);
    data_.clear();
    dataCount_ = 0;
}

// More entries than released marks means at least one object is still attached.
bool ParticleEventDispatcher::busyWhileEmpty() const {
    // Attachments are released in the step whether the dispatcher sends or not.
    if (attached_.size() > released_) return true;
    if (!sending()) return false;
    if (!frameStartEvent.empty() || !frameEndEvent.empty()) return true;
    // Frame and custom triggers only see live particles.
    for (const auto& t : triggers_)
        if (t->condition == ParticleTrigger::Condition::Step && t->step && !t->walksParticles) return true;
    return false;
}

void ParticleEventDispatcher::follow(ParticleSystem& s) {
    if (attached_.empty()) return;
    // Attachments and particles are both ordered by particle id: walk them together, closing
    // the list over those let go. Placing an object runs no game code, so neither list moves
    // under the walk and both are read through plain pointers.
    const Particle* const ps = s.particles().data();
    const size_t count = s.particles().size();
    Attachment* const list = attached_.data();
    const size_t n = attached_.size();
    // i only moves forward through the particles, so the whole walk is linear in both lists
    // together.
    size_t i = 0, w = 0;
    // A particle's place and travel are read once for all its attachments.
    size_t atIndex = count, turnedIndex = count;
    Vector3 at, v;
    const bool world = s.main.simulationSpace == SimulationSpace::World;
    for (size_t r = 0; r < n; ++r) {
        Attachment& a = list[r];
        if (a.released) continue;
        while (i < count && ps[i].id < a.particleId) ++i;
        SceneObject* o = nullptr;
        // Its particle is gone (cleared between steps or never stepped), or it is: release.
        if (i < count && ps[i].id == a.particleId) o = a.object.get();
        // Erasing by key works even when the object no longer exists. The object is not moved, so
        // one whose particle has gone stays where it last stood.
        if (!o) {
            follows_.erase(key(a.object));
            continue;
        }
        const Particle& p = ps[i];
        if (atIndex != i) {
            at = world ? p.position : s.toWorld(p.position);
            atIndex = i;
        }
        if (a.align && turnedIndex != i) {
            v = world ? p.velocity : s.toWorldVector(p.velocity);
            turnedIndex = i;
        }
        // A top-level object's world placement is its local one: set straight (the setter
        // itself leaves a placement that holds the same bits).
        Transform& t = o->transform();
        const Vector3 to = at + a.offset;
        // The limit is on the squared length, so a particle slower than about 0.00001 units a
        // second gives no usable direction and the object keeps its rotation; only its position is
        // set.
        if (a.align && v.sqrMagnitude() > 1e-10f) {
            const Quaternion q = Quaternion::lookRotation(v, Vector3::up());
            if (t.parent()) {
                t.setPositionAndRotation(to, q);
            } else {
                t.localRotation(q);
                t.localPosition(to);
            }
        } else if (t.parent()) {
            t.position(to);
        } else {
            t.localPosition(to);
        }
        if (w != r) list[w] = std::move(a);
        ++w;
    }
    attached_.resize(w);
    released_ = 0;
}

}  // namespace engine
