/*
 * Stateless vector arithmetic under two angle conventions: Rotate2DAround and Angle measure
 * clockwise from +y, while Rotate turns counter-clockwise. Mixing them without converting reverses
 * the turn.
 */
#include "framework/VectorExtension.h"

#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace {

// Casting NaN or an out-of-range float to int is undefined, so those cases are settled before the
// cast.
int truncated(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

engine::Vector2 VectorExtension::Rotate2DAround(const engine::Vector2& /*point*/, const engine::Vector2& center,
                                                float radius, float angle) {
    const double radians = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    // Sine feeds x and cosine feeds y because 0 degrees points along +y: angle 90 with radius 2
    // lands at center + (2, 0).
    return {static_cast<float>(center.x + std::sin(radians) * radius),
            static_cast<float>(center.y + std::cos(radians) * radius)};
}

float VectorExtension::Angle(const engine::Vector2& vector) {
    // The swapped atan2 arguments measure from +y; (-1, 0) gives -90, which the next line lifts to
    // 270.
    const float degrees = std::atan2(vector.x, vector.y) * engine::math::Rad2Deg;
    return vector.x < 0 ? degrees + 360.0f : degrees;
}

engine::Vector2 VectorExtension::Rotate(const engine::Vector2& vector, float degrees) {
    const float radians = degrees * engine::math::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

engine::Vector3 VectorExtension::insert(const engine::Vector3& vector, const engine::Vector2& point) {
    return {point.x, point.y, vector.z};
}

Pos VectorExtension::ConvetPos(const engine::Vector2& vector) { return {truncated(vector.x), truncated(vector.y)}; }

engine::Vector3 VectorExtension::changeDestinationByDirection(const engine::Vector3& from, const engine::Vector3& to,
                                                              float distance) {
    const engine::Vector3 travel = to - from;
    const float length = travel.magnitude();
    if (length == 0) return from;
    // The distance is not clamped: one longer than the gap goes past to, and a negative one steps
    // backwards.
    return from + travel * (distance / length);
}
