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

namespace {

// atan2's range is [-pi, pi]: the degrees are within one turn, so no remainder is taken.
float steeringTurnDegrees(float radians) {
    float degrees = radians * engine::math::Rad2Deg;
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    if (degrees == 0.0f) degrees = 0.0f;
    return degrees;
}

// atan2 in whole-turn degrees. Level or axis-aligned flight is common: those cases are
// answered with the exact values the call returns for them, without the call.
float steeringAtan2Degrees(float y, float x) {
    constexpr float Pi = 3.14159265358979323846f;
    constexpr float HalfPi = 1.57079632679489661923f;
    if (y == 0.0f && x > 0.0f) return 0.0f;
    if (y == 0.0f && x < 0.0f) return steeringTurnDegrees(std::signbit(y) ? -Pi : Pi);
    if (x == 0.0f && y != 0.0f) return steeringTurnDegrees(y > 0.0f ? HalfPi : -HalfPi);
    return steeringTurnDegrees(std::atan2(y, x));
}

}  // namespace

Vector3 LookEuler(const Vector3& v) {
    // Looking along v with world up has no roll: heading and pitch read straight off v, as
    // the look rotation's angles would give them, without building it (run per particle).
    const float level = std::sqrt(v.x * v.x + v.z * v.z);
    const float length = std::sqrt(level * level + v.y * v.y);
    if (!(level > 1e-6f * length)) return engine::Quaternion::lookRotation(v, Vector3::up()).eulerAngles();
    return {steeringAtan2Degrees(-v.y, level), steeringAtan2Degrees(v.x, v.z), 0.0f};
}

void FaceVelocity(engine::Particle& p) {
    if (p.velocity.sqrMagnitude() >= 1e-10f) p.rotation3D = LookEuler(p.velocity);
}

float LevelDistance(const Vector3& a, const Vector3& b) {
    return Vector3::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

}  // namespace ParticleSteering
