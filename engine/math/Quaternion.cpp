#include "engine/math/Quaternion.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Sine and cosine of half an angle given in degrees. Reducing modulo 720 first (exact) keeps
// large inputs as precise as small ones without changing the quaternion's sign.
void halfAngle(float degrees, float& s, float& c) {
    // A zero angle (most axes of most rotations) gives sin 0 = 0, with its sign, and cos 0 = 1.
    if (degrees == 0.0f) {
        s = degrees;
        c = 1.0f;
        return;
    }
    const float half = std::fmod(degrees, 720.0f) * 0.5f * math::Deg2Rad;
    s = std::sin(half);
    c = std::cos(half);
}

// Radians to degrees in [0, 360).
float wrapDegrees(float radians) {
    float degrees = std::fmod(radians * math::Rad2Deg, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;  // a tiny negative rounds up to 360
    if (degrees == 0.0f) degrees = 0.0f;       // no negative zero
    return degrees;
}

// Rotation whose matrix has the orthonormal columns right, up, forward.
Quaternion fromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Element (row, col): column 0 is r, 1 is u, 2 is f. Take the largest of the four
    // candidate divisors so the square root never works on a near-zero value.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

Quaternion Quaternion::angleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float s = 0.0f;
    float c = 1.0f;
    halfAngle(degrees, s, c);
    return {n.x * s, n.y * s, n.z * s, c};
}

Quaternion Quaternion::euler(float x, float y, float z) {
    // A held rotation is often set again every frame: the last answer is kept, its angles
    // compared bit for bit.
    struct Last {
        uint32_t x, y, z;
        Quaternion q;
        bool set;
    };
    static thread_local Last last{};
    const uint32_t bx = std::bit_cast<uint32_t>(x), by = std::bit_cast<uint32_t>(y), bz = std::bit_cast<uint32_t>(z);
    if (last.set && last.x == bx && last.y == by && last.z == bz) return last.q;
    // Expanded form of angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
    float sx = 0.0f, cx = 1.0f, sy = 0.0f, cy = 1.0f, sz = 0.0f, cz = 1.0f;
    halfAngle(x, sx, cx);
    halfAngle(y, sy, cy);
    halfAngle(z, sz, cz);
    const Quaternion q{sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                       cx * cy * cz + sx * sy * sz};
    last = {bx, by, bz, q, true};
    return q;
}

Vector3 Quaternion::eulerAngles() const {
    // With a, b, c the half angles of x, y, z, the product in euler() gives
    //   w + x = (cos a + sin a) cos((y - z) / 2),  y - z = (cos a + sin a) sin((y - z) / 2)
    //   w - x = (cos a - sin a) cos((y + z) / 2),  y + z = (cos a - sin a) sin((y + z) / 2)
    // and both factors are >= 0 for pitch in [-90, 90]. Reading the angles off these pairs
    // with atan2 stays accurate right up to gimbal lock, where one pair vanishes; there the
    // lost sum (or difference) only moves the rotation by as much as the pair's length.
    const float plus = std::sqrt((w + x) * (w + x) + (y - z) * (y - z));   // cos a + sin a
    const float minus = std::sqrt((w - x) * (w - x) + (y + z) * (y + z));  // cos a - sin a
    const float total = plus + minus;
    if (total == 0.0f) return Vector3::zero();

    const float sum = 2.0f * std::atan2(y + z, w - x);   // heading + roll
    const float diff = 2.0f * std::atan2(y - z, w + x);  // heading - roll
    constexpr float lock = 1e-6f;
    if (minus <= lock * total) return {90.0f, wrapDegrees(diff), 0.0f};
    if (plus <= lock * total) return {270.0f, wrapDegrees(sum), 0.0f};
    const float pitch = 2.0f * std::atan2(plus - minus, total);
    return {wrapDegrees(pitch), wrapDegrees(0.5f * (sum + diff)), wrapDegrees(0.5f * (sum - diff))};
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 r = Vector3::cross(up.normalized(), f).normalized();
    if (r == Vector3::zero()) return fromToRotation(Vector3::forward(), f);
    return fromBasis(r, Vector3::cross(f, r), f);
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f == Vector3::zero() || t == Vector3::zero()) return identity();
    // The half-way direction gives sin and cos of half the angle directly, accurate even
    // close to opposite directions.
    const Vector3 half = (f + t).normalized();
    if (half == Vector3::zero()) {
        Vector3 axis = Vector3::projectOnPlane(Vector3::up(), f).normalized();
        if (axis == Vector3::zero()) axis = Vector3::projectOnPlane(Vector3::right(), f).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::cross(f, half);
    return Quaternion(c.x, c.y, c.z, Vector3::dot(f, half)).normalized();
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation's vector part and scalar part give half the angle through atan2,
    // which does not lose small angles the way acos(dot) does.
    const Quaternion r = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * math::Rad2Deg;
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
    return slerpUnclamped(a, b, math::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = dot(a, b);
    const Quaternion target = d < 0.0f ? negated(b) : b;
    d = std::fabs(d);
    // Nearly the same rotation: sin(theta) is too small to divide by, and lerp is exact enough.
    if (d > 0.9995f) return lerpUnclamped(a, target, t);
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion(a.x * wa + target.x * wb, a.y * wa + target.y * wb, a.z * wa + target.z * wb,
                      a.w * wa + target.w * wb)
        .normalized();
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t) {
    return lerpUnclamped(a, b, math::clamp01(t));
}

Quaternion Quaternion::lerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion target = dot(a, b) < 0.0f ? negated(b) : b;
    return Quaternion(a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t,
                      a.w + (target.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float total = angle(from, to);
    if (total == 0.0f) return to;
    return slerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / total));
}

bool Quaternion::operator==(const Quaternion& o) const { return std::fabs(dot(*this, o)) > 1.0f - 1e-6f; }

}  // namespace engine
