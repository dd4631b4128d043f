#pragma once
// 3D vector of floats. Left-handed: +X right, +Y up, +Z forward; the ground is the XZ plane.

#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "engine/math/Math.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Conversions are explicit both ways so that dropping or inventing z is always visible.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // 0 is x, 1 is y, 2 is z; anything else throws IndexOutOfRange.
    float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        throw IndexOutOfRange("Vector3 index " + std::to_string(index));
    }
    float operator[](int index) const {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        throw IndexOutOfRange("Vector3 index " + std::to_string(index));
    }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors shorter than 1e-5 normalise to zero rather than blowing up.
    Vector3 normalized() const {
        const float length = magnitude();
        return length >= 1e-5f ? Vector3(x / length, y / length, z / length) : zero();
    }
    void normalize() { *this = normalized(); }

    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    // Exact component comparison; use approximately-style checks for computed values.
    constexpr bool operator==(const Vector3&) const = default;

    static float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Plain component formula: cross(right, up) == forward, cross(forward, right) == up.
    static Vector3 cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    static Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }
    // Moves current towards target by at most maxDistanceDelta, never overshooting.
    static Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 delta(target.x - current.x, target.y - current.y, target.z - current.z);
        const float sqrDistance = delta.sqrMagnitude();
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float k = maxDistanceDelta / std::sqrt(sqrDistance);
        return {current.x + delta.x * k, current.y + delta.y * k, current.z + delta.z * k};
    }
    static Vector3 clampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        if (sqr <= maxLength * maxLength) return v;
        const float k = maxLength / std::sqrt(sqr);
        return {v.x * k, v.y * k, v.z * k};
    }
    static Vector3 min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is shorter than 1e-5.
    static float angle(const Vector3& from, const Vector3& to) {
        if (from.magnitude() < 1e-5f || to.magnitude() < 1e-5f) return 0.0f;
        // atan2 keeps small angles accurate where acos of the dot product would not.
        return std::atan2(cross(from, to).magnitude(), dot(from, to)) * math::Rad2Deg;
    }
    // Sign follows the rotation about axis that carries from towards to, matching
    // Quaternion::angleAxis: signedAngle(forward, right, up) == +90. 180 counts as +180.
    static float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        return angle(from, to) * math::sign(dot(axis, cross(from, to)));
    }
    // Component of v along onNormal; zero when onNormal is shorter than 1e-5.
    static Vector3 project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = onNormal.sqrMagnitude();
        if (sqr < 1e-10f) return zero();
        const float k = dot(v, onNormal) / sqr;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    static Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        const Vector3 along = project(v, planeNormal);
        return {v.x - along.x, v.y - along.y, v.z - along.z};
    }
    // Mirrors direction about the plane with the given (unit) normal.
    static Vector3 reflect(const Vector3& direction, const Vector3& normal) {
        const float k = -2.0f * dot(normal, direction);
        return {direction.x + normal.x * k, direction.y + normal.y * k, direction.z + normal.z * k};
    }
};

inline Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
inline Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
inline Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
inline Vector3 operator*(Vector3 v, float s) { return v *= s; }
inline Vector3 operator*(float s, Vector3 v) { return v *= s; }
inline Vector3 operator/(Vector3 v, float s) { return v /= s; }

}  // namespace engine
