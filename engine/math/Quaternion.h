#pragma once
// Unit quaternion rotations in the left-handed frame (+X right, +Y up, +Z forward).
//
// A positive angle about an axis turns the way the left hand's fingers curl around the thumb:
// about +Y forward turns to right (clockwise seen from above), about +X forward turns to
// down (pitch down), about +Z right turns to up. Euler angles are degrees and the
// rotation applies z first, then x, then y, so y is the heading on the ground plane, x the
// pitch and z the roll.

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    // Default-constructed is the identity, not the all-zero quaternion.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation of `degrees` about axis (need not be unit); a zero axis gives the identity.
    static Quaternion angleAxis(float degrees, const Vector3& axis);
    // Rotates z degrees about Z, then x about X, then y about Y. Any angle is accepted,
    // negative or beyond 360.
    static Quaternion euler(float x, float y, float z);
    static Quaternion euler(const Vector3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }

    // Rotation that turns +Z to `forward` and +Y as close to `up` as possible. A zero forward
    // gives the identity. When forward is parallel to up (or up is zero) the roll is undefined:
    // the shortest-arc rotation from +Z to forward is returned, so looking straight down is a
    // pure pitch of +90 with no yaw or roll.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest-arc rotation taking the direction of from to that of to; identity if either is
    // zero. Opposite directions turn 180 about the axis perpendicular to from that is closest
    // to +Y (or to +X when from is vertical).
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);

    static float dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees (0..180) of the rotation taking a to b.
    static float angle(const Quaternion& a, const Quaternion& b);

    // Interpolations take the short way round and return unit quaternions; t is clamped to
    // 0..1 except in the Unclamped forms.
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion lerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, never overshooting.
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Inverse rotation; for a non-unit quaternion the true inverse (conjugate / norm^2).
    // The zero quaternion gives the identity.
    Quaternion inverse() const {
        const float n = dot(*this, *this);
        if (n == 0.0f) return identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    // Unit length; the zero quaternion gives the identity. Inline with the products below:
    // every turn and every world rotation takes them.
    Quaternion normalized() const {
        const float length = std::sqrt(dot(*this, *this));
        if (length < 1e-10f) return identity();
        return {x / length, y / length, z / length, w / length};
    }
    void normalize() { *this = normalized(); }

    // Euler angles (degrees, each in [0, 360)) that euler() turns back into this rotation.
    // x is kept in [0, 90] or [270, 360). At x = 90 or 270 (gimbal lock) z is 0 and the whole
    // turn about the vertical goes to y.
    Vector3 eulerAngles() const;

    // Same rotation: |dot| > 1 - 1e-6, so q and -q compare equal. Not transitive.
    bool operator==(const Quaternion& o) const;
};

// Composition: (a * b) applies b first, then a.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates a vector (q assumed unit).
inline Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::cross(u, t);
}

}  // namespace engine
