/*
 * Builds an arc as a straight line plus a bump across it, and measures the arc by adding up the
 * chords between successive samples.
 */
#include "framework/Vector2Ultis.h"

#include <cmath>

#include "engine/math/Vector2.h"

namespace {

engine::Vector3 normalisedOrZero(const engine::Vector3& v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : engine::Vector3::zero();
}

}  // namespace

engine::Vector3 Vector2Ultis::SampleParabola(const engine::Vector3& start, const engine::Vector3& end, float height,
                                             float t) {
    const engine::Vector3 travel = end - start;
    // u runs from -1 to 1, so the bump is 0 at both ends and peaks at t = 0.5; t = 0.25 gives 0.75
    // of height.
    const float u = 2 * t - 1;
    const float bump = (1 - u * u) * height;
    const engine::Vector3 along = start + travel * t;
    if (std::fabs(start.y - end.y) < 0.1f) return along + engine::Vector3(0, bump, 0);
    const engine::Vector3 level(travel.x, 0, travel.z);
    const engine::Vector3 right = engine::Vector3::cross(travel, level);
    // The double cross product is perpendicular to travel within its vertical plane. Straight
    // vertical travel makes level zero, so the bump vanishes.
    engine::Vector3 up = engine::Vector3::cross(right, travel);
    // For rising travel the product points downward; the flip keeps a positive height bulging
    // upward.
    if (end.y > start.y) up = -up;
    return along + normalisedOrZero(up) * bump;
}

float Vector2Ultis::ParabolLength(const engine::Vector3& start, const engine::Vector3& end, float height) {
    constexpr int Segments = 100;
    float length = 0;
    engine::Vector3 previous = start;
    for (int i = 1; i <= Segments; ++i) {
        const engine::Vector3 next = SampleParabola(start, end, height, static_cast<float>(i) / Segments);
        length += engine::Vector2::distance({previous.x, previous.y}, {next.x, next.y});
        previous = next;
    }
    return length;
}
