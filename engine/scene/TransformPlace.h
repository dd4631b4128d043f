#pragma once
// A transform's world position without working out its matrix, where that gives the same
// bits: many movers read their place after each move and turn, and only want the position.

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

// Bit for bit what t.position() reports. A top-level transform's world position is its
// matrix's last column plus the rest times zero: the local position itself, as long as the
// rest is finite and no coordinate is a negative zero, which that sum can turn positive.
inline Vector3 placeOf(const Transform& t) {
    if (t.parent()) return t.position();
    const Vector3 p = t.localPosition();
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    const auto plain = [](float v) { return std::isfinite(v) && !(v == 0.0f && std::signbit(v)); };
    const auto bounded = [](float v, float limit) { return std::fabs(v) <= limit; };
    if (plain(p.x) && plain(p.y) && plain(p.z) && bounded(q.x, 2) && bounded(q.y, 2) && bounded(q.z, 2) &&
        bounded(q.w, 2) && bounded(s.x, 1e30f) && bounded(s.y, 1e30f) && bounded(s.z, 1e30f))
        return p;
    return t.position();
}

}  // namespace engine
