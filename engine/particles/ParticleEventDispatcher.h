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
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleClientData.h"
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
// with a fresh flag); the callback runs when any of them set the flag.
struct ParticleTrigger {
    enum class Condition { Frame, Custom };
    Condition condition = Condition::Frame;
    std::vector<std::function<void(ParticleTriggerInfo&)>> conditions;
    Signal<const ParticleEventInfo&> callback;
};

class ParticleEventDispatcher final : public Component {
public:
    Signal<const ParticleEventInfo&> birthEvent;
    Signal<const ParticleEventInfo&> deathEvent;
    Signal<const ParticleFrameInfo&> frameStartEvent;
    Signal<const ParticleFrameInfo&> frameEndEvent;

    // The emitter on this object; null without one.
    ParticleSystem* particleSystem() const;

    // ---- Triggers, run in the order added; the reference stays valid until removed ----
    ParticleTrigger& addTrigger(ParticleTrigger::Condition condition = ParticleTrigger::Condition::Frame);
    // The common case: a callback for every live particle at every step.
    ParticleTrigger& addFrameTrigger(std::function<void(const ParticleEventInfo&)> callback);
    bool removeTrigger(const ParticleTrigger& trigger);
    size_t triggerCount() const { return triggers_.size(); }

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
        return dynamic_cast<T*>(clientData(particleId, key));
    }
    bool removeClientData(int particleId, std::string_view key);
    // Particles holding any client data.
    size_t clientDataParticleCount() const { return data_.size(); }

    // From the emitter's simulation space to the world.
    Vector3 particleToWorld(const Vector3& position) const;

private:
    friend class ParticleSystem;
    struct Attachment {
        Ref<SceneObject> object;
        Vector3 offset;
        bool align = false;
    };
    using Entries = std::vector<std::pair<std::string, std::shared_ptr<ParticleClientData>>>;

    bool live(int particleId) const;
    static uint64_t key(const SceneObject& o);
    static uint64_t key(const Ref<SceneObject>& o);
    // Steps of the emitter's update.
    void frameStart(ParticleSystem& s);
    void frameEnd(ParticleSystem& s);
    void sendParticle(Signal<const ParticleEventInfo&>& event, ParticleSystem& s, int i, const char* what);
    void births(ParticleSystem& s, int first, int end);
    void runTriggers(ParticleSystem& s);
    void deaths(ParticleSystem& s, const std::vector<int>& indices);
    void forget(const std::vector<int>& ids);
    void follow(ParticleSystem& s);
    bool sending() const { return isActiveAndEnabled(); }

    std::vector<std::unique_ptr<ParticleTrigger>> triggers_;
    std::vector<std::unique_ptr<ParticleTrigger>> retired_;  // removed while running
    int runningTriggers_ = 0;
    std::map<int, std::vector<Attachment>> attached_;  // by particle id
    std::unordered_map<uint64_t, int> follows_;        // object -> particle id
    std::unordered_map<int, Entries> data_;
};

}  // namespace engine
