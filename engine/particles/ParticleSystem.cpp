#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

ParticleSystem::ParticleSystem() : order_(World::current().nextSequence()) {}

void ParticleSystem::onEnable() {
    ParticleWorld::instance().add(*this);
    if (main.playOnAwake) {
        clear(false);
        stop(false);
        play(false);
    }
}

void ParticleSystem::onDisable() {
    if (ParticleWorld* w = World::current().findSystem<ParticleWorld>()) w->remove(*this);
}

namespace {

// Out of line: the search is rare, and the kept answer's path stays short.
[[gnu::noinline]] ParticleEventDispatcher* findEmitterDispatcher(const SceneObject& o) {
    return o.exactComponent<ParticleEventDispatcher>();
}

// The kind's key function lives in this file, so its type_info is a single object: its
// address is the exact-type test (type_info's == may compare the names of other kinds).
bool isEmitterOtherThan(const Component& c, const ParticleSystem* self) {
    return &typeid(c) == &typeid(ParticleSystem) && &c != self;
}

[[gnu::noinline]] bool holdsAnotherEmitter(const SceneObject& o, const ParticleSystem* self) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (isEmitterOtherThan(o.componentAt(i), self)) return true;
    return false;
}

// The look made anew once the object's component list changed.
[[gnu::noinline]] ParticleEventDispatcher* renewEmitterDispatcher(const SceneObject& o, const ParticleSystem* self,
                                                                  bool& sibling, ParticleEventDispatcher*& kept) {
    sibling = holdsAnotherEmitter(o, self);
    return kept = findEmitterDispatcher(o);
}

// Asked at every step: kept while the object's component list is as seen (a dispatcher
// destroyed stays in the list until it is gone). Inline in the step and in isAlive: the kept
// path is a few loads, and the call cost as much.
[[gnu::always_inline]] inline ParticleEventDispatcher* keptEmitterDispatcher(ComponentListStamp& seen, const SceneObject& o,
                                                                             const ParticleSystem* self, bool& sibling,
                                                                             ParticleEventDispatcher*& kept) {
    return seen.changed(o) ? renewEmitterDispatcher(o, self, sibling, kept) : kept;
}

}  // namespace

ParticleEventDispatcher* ParticleSystem::dispatcher() const {
    return keptEmitterDispatcher(dispatcherSeen_, sceneObject(), this, siblingEmitter_, dispatcher_);
}

bool ParticleSystem::dispatcherBusyWhileEmpty() const {
    const ParticleEventDispatcher* d = keptEmitterDispatcher(dispatcherSeen_, sceneObject(), this, siblingEmitter_, dispatcher_);
    return d && d->busyWhileEmpty();
}

std::vector<ParticleSystem*> ParticleSystem::childSystems() const {
    std::vector<ParticleSystem*> out = sceneObject().getComponentsInChildren<ParticleSystem>(true);
    std::erase(out, this);
    return out;
}

// ---------------------------------------------------------------- control

void ParticleSystem::play(bool withChildren) {
    if (!playing_) {
        time_ = 0.0f;
        rateCarry_ = distanceCarry_ = 0.0f;
        lastPosition_ = transform().position();
        playing_ = emitting_ = true;
        wake();
    }
    if (withChildren)
        for (ParticleSystem* c : childSystems()) c->play(false);
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    playing_ = emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) clear(false);
    if (withChildren)
        for (ParticleSystem* c : childSystems()) c->stop(false, behavior);
}

void ParticleSystem::clear(bool withChildren) {
    if (!particles_.empty()) {
        std::vector<int> ids;
        ids.reserve(particles_.size());
        for (const Particle& p : particles_) ids.push_back(p.id);
        particles_.clear();
        if (ParticleEventDispatcher* d = dispatcher()) d->cleared(ids);
    }
    pendingEmit_ = 0;
    ++clears_;
    if (withChildren)
        for (ParticleSystem* c : childSystems()) c->clear(false);
}

void ParticleSystem::emit(int count) {
    if (count > 0) {
        pendingEmit_ += count;
        wake();
    }
}

void ParticleSystem::wake() {
    if (resting_) ParticleWorld::instance().wake(*this);
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (ownAlive()) return true;
    if (!withChildren) return false;
    // Asked every frame by emitters' owners, mostly of an emitter alone on a childless object:
    // the kept look at its component list answers that without a walk.
    if (transform().childCount() == 0) {
        keptEmitterDispatcher(dispatcherSeen_, sceneObject(), this, siblingEmitter_, dispatcher_);
        if (!siblingEmitter_) return false;
    }
    // A walk that stops at the first live one.
    bool alive = false;
    sceneObject().visit(
        [&](SceneObject& o) {
            for (size_t i = 0; i < o.componentCount() && !alive; ++i)
                if (Component& c = o.componentAt(i); isEmitterOtherThan(c, this))
                    alive = static_cast<ParticleSystem&>(c).ownAlive();  // final: the exact type is the cheap test
            return !alive;
        },
        true);
    return alive;
}

// ---------------------------------------------------------------- particles

const Particle& ParticleSystem::particle(int index) const {
    if (index < 0 || index >= particleCount()) throw IndexOutOfRange("particle " + std::to_string(index));
    return particles_[static_cast<size_t>(index)];
}

void ParticleSystem::setParticle(int index, const Particle& p) {
    if (index < 0 || index >= particleCount()) throw IndexOutOfRange("particle " + std::to_string(index));
    Particle& slot = particles_[static_cast<size_t>(index)];
    const int id = slot.id;
    slot = p;
    slot.id = id;
}

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

void ParticleSystem::setParticles(const std::vector<Particle>& in, int count) {
    const int n = std::min({count, particleCount(), static_cast<int>(in.size())});
    for (int i = 0; i < n; ++i) setParticle(i, in[static_cast<size_t>(i)]);
}

int ParticleSystem::indexOf(int particleId) const {
    auto it = std::lower_bound(particles_.begin(), particles_.end(), particleId,
                               [](const Particle& p, int id) { return p.id < id; });
    return it != particles_.end() && it->id == particleId ? static_cast<int>(it - particles_.begin()) : -1;
}

Vector3 ParticleSystem::toWorld(const Vector3& p) const {
    return main.simulationSpace == SimulationSpace::World ? p : transform().transformPoint(p);
}

Vector3 ParticleSystem::toWorldVector(const Vector3& v) const {
    return main.simulationSpace == SimulationSpace::World ? v : transform().transformVector(v);
}

// ---------------------------------------------------------------- facing

namespace {

// atan2's range is [-pi, pi]: the degrees are within one turn, so no remainder is taken.
float particleTurnDegrees(float radians) {
    float degrees = radians * math::Rad2Deg;
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    if (degrees == 0.0f) degrees = 0.0f;
    return degrees;
}

// atan2 in whole-turn degrees. Level or axis-aligned flight is common: those cases are
// answered with the exact values the call returns for them, without the call.
float particleAtan2Degrees(float y, float x) {
    constexpr float Pi = 3.14159265358979323846f;
    constexpr float HalfPi = 1.57079632679489661923f;
    if (y == 0.0f && x > 0.0f) return 0.0f;
    if (y == 0.0f && x < 0.0f) return particleTurnDegrees(std::signbit(y) ? -Pi : Pi);
    if (x == 0.0f && y != 0.0f) return particleTurnDegrees(y > 0.0f ? HalfPi : -HalfPi);
    return particleTurnDegrees(std::atan2(y, x));
}

}  // namespace

Vector3 Particle::lookEuler(const Vector3& v) {
    // Looking along v with world up has no roll: heading and pitch read straight off v, as
    // the look rotation's angles would give them, without building it.
    const float level = std::sqrt(v.x * v.x + v.z * v.z);
    const float length = std::sqrt(level * level + v.y * v.y);
    if (!(level > 1e-6f * length)) return Quaternion::lookRotation(v, Vector3::up()).eulerAngles();
    return {particleAtan2Degrees(-v.y, level), particleAtan2Degrees(v.x, v.z), 0.0f};
}

// ---------------------------------------------------------------- the step

void ParticleSystem::simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    wake();  // stepped by hand while resting: the world steps it again from now on
    // A stopped, empty emitter's step moves, emits and ends nothing: it is over unless the
    // dispatcher has work.
    if (restsIdle()) return;
    // Handlers may destroy this emitter or its dispatcher: both are asked for after each call
    // out, by id. Only a call out runs game code (the moves and births here run none), so
    // between call outs the answer stands and is not asked again.
    const ObjectId selfId = objectId();
    ParticleEventDispatcher* const dp = keptEmitterDispatcher(dispatcherSeen_, sceneObject(), this, siblingEmitter_, dispatcher_);
    const ObjectId dpId = dp ? dp->objectId() : ObjectId{};
    struct Alive {
        ObjectId id;
        explicit operator bool() const { return Object::alive(id); }
    } const self{selfId};
    ParticleEventDispatcher* x = nullptr;
    const auto recheck = [&]() __attribute__((always_inline)) { x = dp && self && Object::alive(dpId) ? dp : nullptr; };
    recheck();

    // Frame events seldom have listeners: no call is made for those.
    if (x && !x->frameStartEvent.empty()) {
        x->frameStart(*this);
        if (!self) return;
        recheck();
    }

    // Read in place: nothing moves the emitter until the births are announced.
    const Matrix4x4& toWorldM = transform().localToWorldMatrix();
    if (!particles_.empty()) {
        // The inverse only where local particles meet world values or world ones turn about a
        // local centre; most emitters need neither.
        const VelocityOverLifetimeModule& vol = velocityOverLifetime;
        const bool turning = vol.enabled && (vol.orbital.magnitude() > 0.0f || vol.radial != 0.0f);
        if (main.simulationSpace == SimulationSpace::Local || turning) age(dt, toWorldM, toWorldM.inverse());
        else age(dt, toWorldM, toWorldM);  // the second matrix is not read
    }

    const int first = particleCount();
    const uint32_t clears = clears_;
    emitStep(dt, toWorldM);
    if (x && particleCount() > first) {
        x->births(*this, first, particleCount());
        if (!self) return;
        recheck();
    }
    // Most emitters have no trigger and no attachment: their calls are not made.
    if (x && clears_ == clears && !x->triggers_.empty()) {
        x->runTriggers(*this);
        if (!self) return;
        recheck();
    }

    // Most steps end no particle: one plain pass finds that before any list is made.
    const auto dies = [](const Particle& p) { return !p.alive(); };
    if (const auto firstDead = std::find_if(particles_.begin(), particles_.end(), dies); firstDead != particles_.end()) {
        std::vector<int> dead;
        for (auto it = firstDead; it != particles_.end(); ++it)
            if (dies(*it)) dead.push_back(static_cast<int>(it - particles_.begin()));
        std::vector<int> ids;
        ids.reserve(dead.size());
        for (int i : dead) ids.push_back(particles_[static_cast<size_t>(i)].id);
        const uint32_t before = clears_;
        if (x) {
            x->deaths(*this, dead);
            if (!self) return;
            recheck();
        }
        if (clears_ == before) {
            std::vector<int> erased;
            for (int i = 0; i < particleCount(); ++i)
                if (!particles_[static_cast<size_t>(i)].alive()) erased.push_back(i);
            std::erase_if(particles_, [](const Particle& p) { return !p.alive(); });
            if (x) {
                x->removed(ids, dead, erased);
                recheck();
            }
        }
    }
    if (x && !x->attached_.empty()) {
        x->follow(*this);
        recheck();
    }

    if (playing_ && !emitting_ && particles_.empty() && pendingEmit_ == 0) playing_ = false;
    if (x && !x->frameEndEvent.empty()) x->frameEnd(*this);
}

void ParticleSystem::age(float dt, const Matrix4x4& toWorldM, const Matrix4x4& toLocalM) {
    if (particles_.empty()) return;
    const bool local = main.simulationSpace == SimulationSpace::Local;
    Vector3 g = gravity() * main.gravityModifier;
    if (local) g = toLocalM.multiplyVector(g);

    const VelocityOverLifetimeModule& vol = velocityOverLifetime;
    Vector3 linear;
    Quaternion orbit;
    bool orbiting = false;
    if (vol.enabled) {
        linear = vol.linear;
        if (vol.space == SimulationSpace::Local && !local) linear = toWorldM.multiplyVector(linear);
        if (vol.space == SimulationSpace::World && local) linear = toLocalM.multiplyVector(linear);
        const float w = vol.orbital.magnitude();
        if (w > 0.0f) {
            orbit = Quaternion::angleAxis(w * dt * math::Rad2Deg, vol.orbital);
            orbiting = true;
        }
    }

    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        if (!p.alive()) continue;
        p.velocity += g * dt;
        p.position += (p.velocity + linear) * dt;
        if (vol.enabled && (orbiting || vol.radial != 0.0f)) {
            Vector3 lp = local ? p.position : toLocalM.multiplyPoint3x4(p.position);
            const Vector3 c = vol.orbitalOffset;
            if (orbiting) lp = c + orbit * (lp - c);
            if (vol.radial != 0.0f) lp += (lp - c).normalized() * (vol.radial * dt);
            p.position = local ? lp : toWorldM.multiplyPoint3x4(lp);
        }
        if (collision.enabled) {
            Vector3 wp = local ? toWorldM.multiplyPoint3x4(p.position) : p.position;
            Vector3 wv = local ? toWorldM.multiplyVector(p.velocity) : p.velocity;
            if (wp.y < 0.0f && wv.y <= 0.0f) {
                wp.y = 0.0f;
                wv.y = -wv.y * collision.bounce;
                wv *= 1.0f - math::clamp01(collision.dampen);
                p.remainingLifetime -= p.startLifetime * collision.lifetimeLoss;
                if (wv.magnitude() < collision.minKillSpeed) p.remainingLifetime = 0.0f;
                p.position = local ? toLocalM.multiplyPoint3x4(wp) : wp;
                p.velocity = local ? toLocalM.multiplyVector(wv) : wv;
            }
        }
    }
}

namespace {

// A constant rate of zero, less or NaN: the full path adds max(0, rate) * x, which is +0 times
// x, with no draw.
bool emitterRateIsNil(const MinMaxCurve& rate) {
    return rate.mode == MinMaxCurveMode::Constant && !(rate.constant > 0.0f);
}

// Every window the burst can still fire in starts before `from` (its last is the latest, the
// times growing with the cycle number): the full loop would only pass over them, drawing nothing.
bool emitterBurstIsSpent(const Burst& b, float from) {
    if (b.cycleCount <= 0) return false;
    const float interval = std::max(b.repeatInterval, 1e-4f);
    return b.time + float(b.cycleCount - 1) * interval < from;
}

// Nearly every step of a playing emitter is one whose bursts are spent, whose rates are nil and
// that stays within its cycle: it emits nothing, and only the carries, the time and the last
// position move.
bool emitterStepIsQuiet(const EmissionModule& emission, float from, float end, float duration) {
    if (!(end < duration)) return false;  // wraps, stops, or NaN
    if (!emitterRateIsNil(emission.rateOverTime) || !emitterRateIsNil(emission.rateOverDistance)) return false;
    for (const Burst& b : emission.bursts)
        if (!emitterBurstIsSpent(b, from)) return false;
    return true;
}

}  // namespace

void ParticleSystem::emitStep(float dt, const Matrix4x4& toWorldM) {
    const float duration = std::max(main.duration, 1e-4f);
    if (playing_ && emitting_ && emission.enabled && emitterStepIsQuiet(emission, time_, time_ + dt, duration)) {
        // The full path's single window [time_, end), term for term: both rates add +0 times a
        // finite span or distance (a non-finite distance gives NaN, kept), then the clamps.
        const float from = time_;
        const float end = from + dt;
        const float bound = float(main.maxParticles) + 1.0f;
        rateCarry_ += 0.0f * (end - from);
        rateCarry_ = std::min(rateCarry_, bound);
        while (rateCarry_ >= 1.0f) {
            rateCarry_ -= 1.0f;
            spawn(0, 1, end, toWorldM);
        }
        time_ = end;
        const Vector3 here = transform().position();
        distanceCarry_ += 0.0f * Vector3::distance(here, lastPosition_);
        distanceCarry_ = std::min(distanceCarry_, bound);
        while (distanceCarry_ >= 1.0f) {
            distanceCarry_ -= 1.0f;
            spawn(0, 1, time_, toWorldM);
        }
        lastPosition_ = here;
    } else if (playing_ && emitting_ && emission.enabled) {
        // Cycle windows [from, to) covered by this step; a looping emitter wraps.
        float from = time_;
        float end = from + dt;  // may run past the cycle's end
        while (true) {
            const float to = std::min(end, duration);
            const float nt = from / duration;
            for (const Burst& b : emission.bursts) {
                const float interval = std::max(b.repeatInterval, 1e-4f);
                int k = from > b.time ? static_cast<int>(std::floor((from - b.time) / interval)) : 0;
                for (; b.cycleCount <= 0 || k < b.cycleCount; ++k) {
                    const float at = b.time + float(k) * interval;
                    if (at >= to) break;
                    if (at < from) continue;
                    if (b.probability < 1.0f && !(b.probability > 0.0f && Random::value() < b.probability)) continue;
                    const float u = b.count.drawsRandom() ? Random::value() : 0.0f;
                    const int n = std::max(0, static_cast<int>(std::floor(b.count.evaluate(at / duration, u) + 0.5f)));
                    for (int i = 0; i < n; ++i) spawn(i, n, at, toWorldM);
                }
            }
            const float u = emission.rateOverTime.drawsRandom() ? Random::value() : 0.0f;
            rateCarry_ += std::max(0.0f, emission.rateOverTime.evaluate(nt, u)) * (to - from);
            rateCarry_ = std::min(rateCarry_, float(main.maxParticles) + 1.0f);
            while (rateCarry_ >= 1.0f) {
                rateCarry_ -= 1.0f;
                spawn(0, 1, to, toWorldM);
            }
            if (end < duration) {
                from = end;
                break;
            }
            if (!main.looping) {
                emitting_ = false;
                from = duration;
                break;
            }
            end -= duration;
            from = 0.0f;
            if (end <= 0.0f) break;
        }
        time_ = from;

        const Vector3 here = transform().position();
        if (emitting_) {
            const float u = emission.rateOverDistance.drawsRandom() ? Random::value() : 0.0f;
            distanceCarry_ += std::max(0.0f, emission.rateOverDistance.evaluate(time_ / duration, u)) *
                              Vector3::distance(here, lastPosition_);
            distanceCarry_ = std::min(distanceCarry_, float(main.maxParticles) + 1.0f);
            while (distanceCarry_ >= 1.0f) {
                distanceCarry_ -= 1.0f;
                spawn(0, 1, time_, toWorldM);
            }
        }
        lastPosition_ = here;
    }
    const int asked = pendingEmit_;
    pendingEmit_ = 0;
    for (int i = 0; i < asked; ++i) spawn(i, asked, time_, toWorldM);
}

void ParticleSystem::spawn(int index, int count, float cycleTime, const Matrix4x4& toWorldM) {
    if (particleCount() >= main.maxParticles) return;
    const float nt = cycleTime / std::max(main.duration, 1e-4f);
    auto draw = [](bool random) { return random ? Random::value() : 0.0f; };
    Particle p;
    const MainModule& m = main;
    p.startLifetime = m.startLifetime.evaluate(nt, draw(m.startLifetime.drawsRandom()));
    p.remainingLifetime = p.startLifetime;
    const float speed = m.startSpeed.evaluate(nt, draw(m.startSpeed.drawsRandom()));
    p.startSize = m.startSize.evaluate(nt, draw(m.startSize.drawsRandom()));
    p.rotation = m.startRotation.evaluate(nt, draw(m.startRotation.drawsRandom()));
    p.startColor = m.startColor.evaluate(nt, draw(m.startColor.drawsRandom()));
    Vector3 point, direction;
    shape.sample(index, count, cycleTime, nt, point, direction);
    if (m.simulationSpace == SimulationSpace::World) {
        p.position = toWorldM.multiplyPoint3x4(point);
        p.velocity = transform().rotation() * direction * speed;
    } else {
        p.position = point;
        p.velocity = direction * speed;
    }
    p.id = ParticleWorld::instance().nextParticleId();
    particles_.push_back(p);
}

}  // namespace engine
