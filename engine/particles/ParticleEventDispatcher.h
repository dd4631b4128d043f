#pragma once
// Per-particle events, triggers, attachments and client data for the emitter on the same
// object. Everything is delivered inside that emitter's step (see ParticleSystem.h for the
// order), on the main thread; listeners of one event run in registration order. A
// disabled dispatcher sends no events but still keeps its attachments and data in step.
//
// Attachments: an object attached to a live particle is placed, after every step, at the
// particle's world position plus its offset (a world vector); with align-to-travel its
// forward axis (+Z) turns along the particle's world velocity, up as near to world up as it
// can (a still particle leaves the rotation as it is). An object follows one particle at a
// time: attaching it again moves it. At a particle's death, once its death event has run,
// its attachments are released where they stand and its client data is dropped; clear()
// on the emitter does the same without death events.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleClientData.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem;
class ParticleEventDispatcher;
class SceneObject;

// Birth, death and per-frame information about one particle. `particle` is a copy taken
// when the call was made; write changes back with system->setParticle(index, copy).
struct ParticleEventInfo {
    ParticleEventDispatcher* dispatcher = nullptr;
    ParticleSystem* system = nullptr;
    int particleId = 0;
    int index = 0;
    Particle particle;
};

// A custom condition sets doTrigger to ask for the trigger's callback.
struct ParticleTriggerInfo : ParticleEventInfo {
    bool doTrigger = false;
};

struct ParticleFrameInfo {
    ParticleEventDispatcher* dispatcher = nullptr;
    ParticleSystem* system = nullptr;
};

// A per-frame trigger. Frame: the callback runs once for every live particle at every step.
// Custom: every condition is asked for every live particle (all of them, in order, each
// with a fresh flag); the callback runs when any of them set the flag. Step: `step` runs
// once per step and walks the particles itself (ParticleEventDispatcher::eachLive), so a
// system's steering is one loop rather than one call per particle; a step that only walks
// them (walksParticles) is skipped while the emitter holds none.
struct ParticleTrigger {
    enum class Condition { Frame, Custom, Step };
    Condition condition = Condition::Frame;
    bool walksParticles = false;
    std::vector<std::function<void(ParticleTriggerInfo&)>> conditions;
    Signal<const ParticleEventInfo&> callback;
    std::function<void(ParticleSystem&)> step;
};

// Moves on at every change to a dispatcher that may give a stopped, empty emitter work (frame
// listeners, triggers, attachments, a dispatcher enabled, disabled or gone): the particle
// phase then looks again at the emitters it let rest.
struct ParticleDispatcherChanges {
    static inline uint64_t count = 0;
};

// A frame event: a listener added is work for an emitter even while it is empty.
class ParticleFrameEvent : public Signal<const ParticleFrameInfo&> {
public:
    template <class... A>
    decltype(auto) add(A&&... a) {
        ++ParticleDispatcherChanges::count;
        everAdded_ = true;
        return Signal<const ParticleFrameInfo&>::add(std::forward<A>(a)...);
    }
    // Asked twice at every emitter step; nearly all were never given a listener, and those
    // need no walk of the list.
    bool empty() const { return !everAdded_ || Signal<const ParticleFrameInfo&>::empty(); }

private:
    bool everAdded_ = false;
};

class ParticleEventDispatcher final : public Component {
public:
    ~ParticleEventDispatcher() override;

    Signal<const ParticleEventInfo&> birthEvent;
    Signal<const ParticleEventInfo&> deathEvent;
    ParticleFrameEvent frameStartEvent;
    ParticleFrameEvent frameEndEvent;

    // The emitter on this object; null without one.
    ParticleSystem* particleSystem() const;

    // ---- Triggers, run in the order added; the reference stays valid until removed ----
    ParticleTrigger& addTrigger(ParticleTrigger::Condition condition = ParticleTrigger::Condition::Frame);
    // The common case: a callback for every live particle at every step.
    ParticleTrigger& addFrameTrigger(std::function<void(const ParticleEventInfo&)> callback);
    // Once per step at its place among the triggers; `handler` (when given) is the object the
    // step belongs to: once it is gone the step is skipped. With walksParticles the step does
    // nothing but walk the live particles, so it is not called while there are none.
    ParticleTrigger& addStepTrigger(std::function<void(ParticleSystem&)> step, const Object* handler = nullptr,
                                    bool walksParticles = false);
    bool removeTrigger(const ParticleTrigger& trigger);
    size_t triggerCount() const { return triggers_.size(); }

    // The walk of a step trigger: `perParticle(info)` for every live particle in index order,
    // as a frame trigger would call it (an exception is logged and the walk goes on), while
    // this dispatcher and `handler` live.
    template <class F>
    void eachLive(ParticleSystem& s, const Object& handler, F&& perParticle);

    // ---- Attachments ----
    // False (nothing attached) when the particle is not alive.
    bool attach(int particleId, SceneObject& object, const Vector3& offset = Vector3::zero(), bool alignToTravel = false);
    // The live objects attached to a particle, in the order attached.
    std::vector<SceneObject*> attachments(int particleId) const;
    // Every live attached object, by particle in birth order.
    std::vector<SceneObject*> allAttachments() const;
    bool detach(int particleId, const SceneObject& object);
    void detach(int particleId);
    void detachAll();

    // ---- Client data by text key ----
    // False (nothing stored) when the particle is not alive. Replaces a record of that key.
    bool setClientData(int particleId, const std::string& key, std::shared_ptr<ParticleClientData> data);
    ParticleClientData* clientData(int particleId, std::string_view key) const;
    template <class T>
    T* clientData(int particleId, std::string_view key) const {
        return recordAs<T>(clientData(particleId, key));
    }
    // The same by the particle's index in the emitter (no search): the walks of step triggers.
    ParticleClientData* clientDataAt(int index, std::string_view key) const {
        if (index < 0 || static_cast<size_t>(index) >= data_.size()) return nullptr;
        for (const auto& [name, v] : data_[static_cast<size_t>(index)])
            if (name == key) return v.get();
        return nullptr;
    }
    template <class T>
    T* clientDataAt(int index, std::string_view key) const {
        return recordAs<T>(clientDataAt(index, key));
    }
    bool removeClientData(int particleId, std::string_view key);
    // Particles holding any client data.
    size_t clientDataParticleCount() const { return dataCount_; }

    // From the emitter's simulation space to the world.
    Vector3 particleToWorld(const Vector3& position) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class ParticleSystem;
    // Records of a final type are matched by their exact type (asked per particle per step).
    template <class T>
    static T* recordAs(ParticleClientData* d) {
        if constexpr (std::is_final_v<T>)
            return d && typeid(*d) == typeid(T) ? static_cast<T*>(d) : nullptr;
        else
            return dynamic_cast<T*>(d);
    }
    struct Attachment {
        int particleId = 0;
        Ref<SceneObject> object;
        Vector3 offset;
        bool align = false;
        // Let go but still listed: a detach only marks, the step closes the list once.
        bool released = false;
    };
    using Entries = std::vector<std::pair<std::string, std::shared_ptr<ParticleClientData>>>;

    bool live(int particleId) const;
    static uint64_t key(const SceneObject& o);
    static uint64_t key(const Ref<SceneObject>& o);
    // The attachments of one particle: [first, last) of attached_.
    std::pair<size_t, size_t> attachedRange(int particleId) const;
    // Steps of the emitter's update.
    void frameStart(ParticleSystem& s);
    void frameEnd(ParticleSystem& s);
    void sendParticle(Signal<const ParticleEventInfo&>& event, ParticleSystem& s, int i, const char* what);
    void births(ParticleSystem& s, int first, int end);
    void runTriggers(ParticleSystem& s);
    void deaths(ParticleSystem& s, const std::vector<int>& indices);
    // The emitter removed the particles at `erased` (ascending indices); the dead ones (their
    // ids and indices before the removal) lose their attachments and data.
    void removed(const std::vector<int>& deadIds, const std::vector<int>& deadIndices, const std::vector<int>& erased);
    // The emitter removed every particle.
    void cleared(const std::vector<int>& ids);
    void release(size_t k);
    // One pass over attached_: drops the released entries and those of `ids` (ascending),
    // keeping the order of the rest.
    void compact(const std::vector<int>& ids);
    // The same for ids in any order.
    void compactAny(const std::vector<int>& ids);
    void follow(ParticleSystem& s);
    // Whether a step of the emitter, holding no particles and emitting none, would call or
    // move anything here: frame events, a step trigger that does more than walk, attachments.
    bool busyWhileEmpty() const;
    bool sending() const { return isActiveAndEnabled(); }
    static void logTriggerError(const std::exception& e);

    std::vector<std::unique_ptr<ParticleTrigger>> triggers_;
    std::vector<std::unique_ptr<ParticleTrigger>> retired_;  // removed while running
    int runningTriggers_ = 0;
    // By particle id, then in the order attached: one flat list, walked beside the particles
    // at every step.
    std::vector<Attachment> attached_;
    size_t released_ = 0;        // entries of attached_ marked released
    size_t firstReleased_ = 0;   // no released entry lies before it
    std::unordered_map<uint64_t, int> follows_;        // object -> particle id
    // Client data by particle index, in step with the emitter's list (shorter when the last
    // particles hold none).
    std::vector<Entries> data_;
    size_t dataCount_ = 0;  // entries holding any
};

template <class F>
void ParticleEventDispatcher::eachLive(ParticleSystem& s, const Object& handler, F&& perParticle) {
    const Ref<ParticleEventDispatcher> self(this);
    const ObjectId handlerId = handler.objectId();
    ParticleEventInfo info;
    info.dispatcher = this;
    info.system = &s;
    for (int i = 0; i < s.particleCount() && self && Object::alive(handlerId); ++i) {
        const Particle& p = s.particles()[static_cast<size_t>(i)];
        if (!p.alive()) continue;
        info.index = i;
        info.particle = p;
        info.particleId = p.id;
        try {
            perParticle(info);
        } catch (const std::exception& e) {
            logTriggerError(e);
        }
    }
}

}  // namespace engine
