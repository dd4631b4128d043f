#pragma once
// 2D vector of floats: screen and UI positions, ground-plane helpers.

#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "engine/math/Math.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // 0 is x, 1 is y; anything else throws IndexOutOfRange.
    float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        throw IndexOutOfRange("Vector2 index " + std::to_string(index));
    }
    float operator[](int index) const {
        if (index == 0) return x;
        if (index == 1) return y;
        throw IndexOutOfRange("Vector2 index " + std::to_string(index));
    }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors shorter than 1e-5 normalise to zero rather than blowing up.
    Vector2 normalized() const {
        const float length = magnitude();
        return length >= 1e-5f ? Vector2(x / length, y / length) : zero();
    }
    void normalize() { *this = normalized(); }

    Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    // Exact component comparison; use approximately-style checks for computed values.
    constexpr bool operator==(const Vector2&) const = default;

    static float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 lerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 lerp(const Vector2& a, const Vector2& b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }
    // Moves current towards target by at most maxDistanceDelta, never overshooting.
    static Vector2 moveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 delta(target.x - current.x, target.y - current.y);
        const float sqrDistance = delta.sqrMagnitude();
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float k = maxDistanceDelta / std::sqrt(sqrDistance);
        return {current.x + delta.x * k, current.y + delta.y * k};
    }
    static Vector2 clampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        if (sqr <= maxLength * maxLength) return v;
        const float k = maxLength / std::sqrt(sqr);
        return {v.x * k, v.y * k};
    }
    static Vector2 min(const Vector2& a, const Vector2& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 max(const Vector2& a, const Vector2& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // Unsigned angle in degrees, 0..180; 0 when either vector is shorter than 1e-5.
    static float angle(const Vector2& from, const Vector2& to) {
        if (from.magnitude() < 1e-5f || to.magnitude() < 1e-5f) return 0.0f;
        // atan2 keeps small angles accurate where acos of the dot product would not.
        const float cross = from.x * to.y - from.y * to.x;
        return std::atan2(std::fabs(cross), dot(from, to)) * math::Rad2Deg;
    }
    // Positive when `to` lies counter-clockwise of `from` (x towards y); 180 counts as +180.
    static float signedAngle(const Vector2& from, const Vector2& to) {
        return angle(from, to) * math::sign(from.x * to.y - from.y * to.x);
    }
    // Mirrors direction about the line with the given (unit) normal.
    static Vector2 reflect(const Vector2& direction, const Vector2& normal) {
        const float k = -2.0f * dot(normal, direction);
        return {direction.x + normal.x * k, direction.y + normal.y * k};
    }
};

inline Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
inline Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
inline Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
inline Vector2 operator*(Vector2 v, float s) { return v *= s; }
inline Vector2 operator*(float s, Vector2 v) { return v *= s; }
inline Vector2 operator/(Vector2 v, float s) { return v /= s; }

}  // namespace engine
