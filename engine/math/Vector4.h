/*
 * Componentwise arithmetic on four floats, passed around as a plain value with no shared state.
 * The compound operators change a vector in place, and the free operators at the end reuse them on
 * a copy. Lengths, distances and projections all treat w as an ordinary fourth component, so
 * nothing here divides by w. Methods that divide by a length first handle the zero or near-zero
 * case, while the division operators leave that to the caller.
 */
#pragma once
// 4D vector of floats: homogeneous coordinates and matrix rows and columns.

#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "engine/math/Math.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // With three floats w becomes 0, so a homogeneous point has to pass w = 1 itself.
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // Explicit both ways, like Vector2 <-> Vector3; missing components become 0.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // z and w are left to their member initialisers, which make them 0.
    constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // 0..3 are x, y, z, w; anything else throws IndexOutOfRange.
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRange("Vector4 index " + std::to_string(index));
        }
    }
    float operator[](int index) const {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRange("Vector4 index " + std::to_string(index));
        }
    }

    // w counts towards the length: (1, 2, 2, 4) gives 1 + 4 + 4 + 16 = 25, so its magnitude is 5.
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors shorter than 1e-5 normalise to zero rather than blowing up.
    Vector4 normalized() const {
        const float length = magnitude();
        return length >= 1e-5f ? Vector4(x / length, y / length, z / length, w / length) : zero();
    }
    void normalize() { *this = normalized(); }

    Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // s is not checked; dividing by zero yields infinities or NaN under IEEE floats.
    Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    // Exact component comparison.
    constexpr bool operator==(const Vector4&) const = default;

    static float dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static float distance(const Vector4& a, const Vector4& b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    // t outside 0..1 extrapolates: from 2 to 6 with t = 1.5 gives 8.
    static Vector4 lerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 lerp(const Vector4& a, const Vector4& b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }
    // Steps along the straight line to target. With target 10 away and a maximum of 4, k is 0.4
    // and the result lies 4 along the way. A negative maximum makes k negative and moves away from
    // target.
    static Vector4 moveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 delta(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
        const float sqrDistance = delta.sqrMagnitude();
        // Returning target itself makes arrival exact, and the zero test keeps the division below
        // from seeing a zero distance. The sign test is needed because squaring would make a
        // negative maximum look like a positive one.
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float k = maxDistanceDelta / std::sqrt(sqrDistance);
        return {current.x + delta.x * k, current.y + delta.y * k, current.z + delta.z * k, current.w + delta.w * k};
    }
    static Vector4 clampMagnitude(const Vector4& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Comparing squares avoids a square root for vectors already short enough, and a zero
        // vector leaves here before the division.
        if (sqr <= maxLength * maxLength) return v;
        const float k = maxLength / std::sqrt(sqr);
        return {v.x * k, v.y * k, v.z * k, v.w * k};
    }
    // Works per component, so the result may equal neither input. std::fmin and std::fmax return
    // the other operand when one is NaN.
    static Vector4 min(const Vector4& a, const Vector4& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    static Vector4 max(const Vector4& a, const Vector4& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
    // Component of v along onNormal; zero when onNormal is shorter than 1e-5.
    static Vector4 project(const Vector4& v, const Vector4& onNormal) {
        const float sqr = onNormal.sqrMagnitude();
        // The limit is 1e-5 squared, because sqr is a squared length.
        if (sqr < 1e-10f) return zero();
        // Dividing by the squared length means onNormal need not be unit: (3, 4, 0, 0) onto (2, 0,
        // 0, 0) gives k = 6 / 4 = 1.5 and the result (3, 0, 0, 0).
        const float k = dot(v, onNormal) / sqr;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k, onNormal.w * k};
    }
};

// The left operand is taken by value, so += changes only the copy.
inline Vector4 operator+(Vector4 a, const Vector4& b) { return a += b; }
inline Vector4 operator-(Vector4 a, const Vector4& b) { return a -= b; }
inline Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
inline Vector4 operator*(Vector4 v, float s) { return v *= s; }
inline Vector4 operator*(float s, Vector4 v) { return v *= s; }
inline Vector4 operator/(Vector4 v, float s) { return v /= s; }

}  // namespace engine
