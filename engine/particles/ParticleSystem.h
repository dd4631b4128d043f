#pragma once
// An emitter: emits, moves and ends particles, headless (nothing is drawn). Emitters that
// are enabled on active objects are stepped by the world's ParticleWorld in the particle
// phase of every frame, in creation order, by the scaled frame time (or the real one, with
// main.useUnscaledTime) times main.simulationSpeed.
//
// One step, in this order:
//   1. frame-start event of the dispatcher on this object (ParticleEventDispatcher)
//   2. every live particle ages by the step; survivors get gravity, then move by their
//      velocity (plus velocity over lifetime: linear, orbital, radial), then meet the
//      ground plane y = 0 when collision is on
//   3. births: bursts whose time falls in [cycle time before, cycle time after), then the
//      rates, then particles asked for with emit(); their random draws come first (in this
//      order per particle: lifetime, speed, size, rotation, colour when they are random,
//      then the shape), then one birth event per new particle in index order
//   4. per-frame triggers, each over every live particle in index order
//   5. deaths: every particle whose remaining lifetime is 0 or less, including those killed
//      by a write in 3 or 4; one death event each in index order, then the dispatcher
//      drops their attachments and client data and the particles are removed
//   6. attached objects follow their particles
//   7. frame-end event
// Particles stay in birth order, so ids increase with the index. A non-looping emitter
// stops emitting at the end of its duration and stops playing once its last particle died.
// An inactive or disabled emitter is frozen: it keeps its particles and is not stepped.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentListStamp.h"

namespace engine {

class ParticleEventDispatcher;
struct Matrix4x4;

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

// Configured: the modules main, emission, shape, velocityOverLifetime and collision (kind
// "ParticleSystem"); particles and the cycle are run-time state.
class ParticleSystem final : public Component {
public:
    ParticleSystem();

    static Vector3 gravity() { return {0.0f, -9.81f, 0.0f}; }

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    CollisionModule collision;

    // ---- Control; "children" are the emitters on descendants, inactive ones included ----
    // Starts emitting from cycle time 0 unless already playing.
    void play(bool withChildren = true);
    // Stops emitting; live particles go on unless asked to clear.
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every particle at once, with no death events; the dispatcher forgets them.
    void clear(bool withChildren = true);
    // Emits this many particles at the next step, playing or not.
    void emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emitting, or holding particles (or asked to emit some).
    bool isAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const { return time_; }

    // ---- Live particles, in birth order ----
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Throw IndexOutOfRange outside 0..count-1.
    const Particle& particle(int index) const;
    // Stores a changed copy; the stored id is kept.
    void setParticle(int index, const Particle& p);
    // Copies the live particles into out (resized); returns their count.
    int getParticles(std::vector<Particle>& out) const;
    // Writes back the first min(count, live) entries; never adds or removes a particle.
    void setParticles(const std::vector<Particle>& in, int count);
    // Index of a live particle by id, -1 when it is not alive.
    int indexOf(int particleId) const;

    // From the simulation space to the world.
    Vector3 toWorld(const Vector3& position) const;
    Vector3 toWorldVector(const Vector3& velocity) const;

    std::vector<ParticleSystem*> childSystems() const;
    ParticleEventDispatcher* dispatcher() const;

    // One step (the particle phase calls it).
    void simulate(float deltaTime);
    // Stopped, empty and asked for no particles, with nothing for its dispatcher to do while
    // empty: its step would move, emit, call and end nothing.
    bool restsIdle() const { return !playing_ && particles_.empty() && pendingEmit_ <= 0 && !dispatcherBusyWhileEmpty(); }

    uint64_t creationOrder() const { return order_; }
    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<ParticleSystem>& f);

private:
    friend class ParticleWorld;
    void wake();
    void age(float dt, const Matrix4x4& toWorldM, const Matrix4x4& toLocalM);
    void emitStep(float dt, const Matrix4x4& toWorldM);
    void spawn(int index, int count, float cycleTime, const Matrix4x4& toWorldM);
    bool ownAlive() const { return emitting_ || !particles_.empty() || pendingEmit_ > 0; }
    bool dispatcherBusyWhileEmpty() const;

    std::vector<Particle> particles_;
    uint64_t order_ = 0;
    float time_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    int pendingEmit_ = 0;
    float rateCarry_ = 0.0f;
    float distanceCarry_ = 0.0f;
    Vector3 lastPosition_;
    uint32_t clears_ = 0;  // moves on at every clear, so a step notices one made by a handler
    bool resting_ = false;  // out of the world's stepped list until given work (ParticleWorld)
    // The dispatcher on this object, and whether another emitter shares it, looked up again
    // only when its component list changed.
    mutable ParticleEventDispatcher* dispatcher_ = nullptr;
    mutable bool siblingEmitter_ = false;
    mutable ComponentListStamp dispatcherSeen_;
};

}  // namespace engine
