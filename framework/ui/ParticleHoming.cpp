/*
 * Steers particles by editing a copy of them. Each update copies the live particles into a buffer,
 * bends every velocity towards the target with rotateTowards, ends those about to arrive, and
 * hands the buffer back to the system. onStart must have found the particle system first, or
 * updates do nothing.
 */
#include "framework/ui/ParticleHoming.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Kinds.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/time/Time.h"
#include "framework/VectorExtension.h"

using engine::Vector3;

namespace {

// Turns `current` towards the direction of `to` by at most maxRadians and changes its length
// by at most maxLength towards |to|; with either vector (near) zero it only moves towards `to`.
Vector3 rotateTowards(const Vector3& current, const Vector3& to, float maxRadians, float maxLength) {
    const float cm = current.magnitude();
    const float tm = to.magnitude();
    // A vector this short has no usable direction, and dividing by its length would blow up.
    if (cm < 1e-5f || tm < 1e-5f) return Vector3::moveTowards(current, to, maxLength);
    const Vector3 from = current * (1.0f / cm);
    const Vector3 dir = to * (1.0f / tm);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN.
    const float angle = std::acos(std::clamp(Vector3::dot(from, dir), -1.0f, 1.0f));
    Vector3 turned = dir;
    if (angle > maxRadians) {
        Vector3 axis = Vector3::cross(from, dir);
        if (axis.magnitude() < 1e-6f) {  // opposite: any axis across
            // When the vectors are also parallel to up, this cross product is zero too, so right
            // is tried next.
            axis = Vector3::cross(from, Vector3::up());
            if (axis.magnitude() < 1e-6f) axis = Vector3::cross(from, Vector3::right());
        }
        turned = engine::Quaternion::angleAxis(maxRadians * engine::math::Rad2Deg, axis.normalized()) * from;
    }
    return turned * engine::math::moveTowards(cm, tm, maxLength);
}

}  // namespace

void ParticleHoming::onStart() {
    particleSystem = getComponent<engine::ParticleSystem>();
    _uiParticle = getComponent<IUIParticleScale>();
}

void ParticleHoming::onUpdate() {
    engine::Transform* goal = target.get();
    engine::ParticleSystem* system = particleSystem.get();
    if (!goal || !system) return;
    const float s = _uiParticle ? _uiParticle->scale() : 1.0f;
    // The scale is a divisor in the loop below.
    if (s == 0.0f) return;
    const std::vector<engine::Particle>& live = system->particles();
    const int count = static_cast<int>(live.size());
    // The buffer may be longer than the live count and hold old particles at its end, so count is
    // what limits the loop and the write back.
    if (particles.size() < live.size()) particles.resize(live.size());
    std::copy(live.begin(), live.end(), particles.begin());
    const Vector3 e = transform().position();
    const Vector3 aim = goal->position();
    const float dt = engine::Time::unscaledDeltaTime();
    for (int i = 0; i < count && i < static_cast<int>(particles.size()); ++i) {
        engine::Particle& p = particles[static_cast<size_t>(i)];
        // The start lifetime is the divisor for the life fraction below.
        if (p.startLifetime <= 0.0f) continue;
        const Vector3 world = (p.position - e * (1.0f / s)) * s + e;
        const Vector3 d = aim - world;
        const float dist = d.magnitude();
        const Vector3 dir = dist <= 1e-5f ? Vector3::zero() : d * (1.0f / dist);
        // Runs from 0 at birth to 1 at death: 1.5 seconds left of 5 gives 0.7.
        const float life = 1.0f - p.remainingLifetime / p.startLifetime;
        // Converts degrees to the radians rotateTowards expects: 200 degrees per second over 0.02
        // seconds is 4 degrees, about 0.07 radians.
        const float turn = rotationSpeed * rotateSpeedChangeOverLifeTime.evaluate(life) * 0.017453292f * dt;
        const float speed = p.velocity.magnitude();
        // The target direction has length 1, so rotateTowards also alters the length; normalizing
        // and multiplying by the speed saved above keeps only the turn.
        p.velocity = rotateTowards(p.velocity, dir, turn, 100.0f).normalized() * speed;
        if (rotateAlongVelocity)
            p.rotation = VectorExtension::Angle(engine::Vector2(p.velocity.x, p.velocity.y)) + offsetRotation;
        // Compares the distance with the scaled step for this frame, so a fast particle ends
        // before it jumps past: speed 5, scale 100, 0.02 seconds and simulation speed 1 give a
        // reach of 10.
        if (killOnReachTarget && dist <= s * speed * dt * system->main.simulationSpeed) {
            p.remainingLifetime = 0.0f;
            // Raised before the buffer is written back, so handlers run while the system has not
            // yet received this update's changes.
            onReachTargetEvent.invoke();
        }
    }
    // Lifetimes set to zero and new velocities take effect only through this call.
    system->setParticles(particles, count);
}

void ParticleHoming::describe(engine::FieldList<ParticleHoming>& f) {
    f.field("target", &ParticleHoming::target);
    f.field("rotationSpeed", &ParticleHoming::rotationSpeed);
    f.field("rotateSpeedChangeOverLifeTime", &ParticleHoming::rotateSpeedChangeOverLifeTime);
    f.field("killOnReachTarget", &ParticleHoming::killOnReachTarget);
    f.field("factorDelta", &ParticleHoming::factorDelta);
    f.field("offsetRotation", &ParticleHoming::offsetRotation);
    f.field("rotateAlongVelocity", &ParticleHoming::rotateAlongVelocity);
    f.field("overlayCanvas", &ParticleHoming::overlayCanvas);
}

ENGINE_KIND(ParticleHoming);
