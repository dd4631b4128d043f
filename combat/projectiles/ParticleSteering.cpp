/*
 * Turns, compares and faces directions, and measures level distance. RotateTowards takes radians
 * while AngleBetween gives degrees, and both clamp the cosine before acos, because rounding can
 * push it just past 1 and acos would then return NaN.
 */
#include "combat/projectiles/ParticleSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"

namespace ParticleSteering {

using engine::Vector3;

Vector3 RotateTowards(const Vector3& v, const Vector3& target, float maxRadians) {
    const Vector3 from = v.normalized();
    const Vector3 to = target.normalized();
    if (from == Vector3::zero()) return to;
    if (to == Vector3::zero()) return from;
    const float cosine = std::clamp(Vector3::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    // Tested before the step size, so a step that covers the rest lands exactly on the target:
    // with 0.2 radians left and a step of 0.3, it returns the target direction without overshoot.
    if (angle <= maxRadians || angle < 1e-6f) return to;
    if (maxRadians <= 0) return from;
    Vector3 axis = Vector3::cross(from, to);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis turns the same distance.
        axis = Vector3::cross(from, std::fabs(from.y) < 0.9f ? Vector3::up() : Vector3::right());
    }
    axis.normalize();
    // Rodrigues: the component along the axis is zero, since the axis is perpendicular.
    const float c = std::cos(maxRadians);
    const float s = std::sin(maxRadians);
    return from * c + Vector3::cross(axis, from) * s;
}

float AngleBetween(const Vector3& a, const Vector3& b) {
    const double lengths = double(a.magnitude()) * double(b.magnitude());
    if (lengths < 1e-15) return 0;
    const double c = std::clamp(double(Vector3::dot(a, b)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

Vector3 LookEuler(const Vector3& v) { return engine::Particle::lookEuler(v); }

void FaceVelocity(engine::Particle& p) {
    // Below a speed of 0.00001 the direction is mostly rounding noise, so the particle keeps its
    // former facing.
    if (p.velocity.sqrMagnitude() >= 1e-10f) p.faceAlong(p.velocity);
}

float LevelDistance(const Vector3& a, const Vector3& b) {
    return Vector3::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

}  // namespace ParticleSteering
