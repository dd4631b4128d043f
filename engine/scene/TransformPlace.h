#pragma once
// A transform's world position without working out its matrix, where that gives the same
// bits: many movers read their place after each move and turn, and only want the position.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/scene/Transform.h"

namespace engine {

// Bit for bit what t.position() reports. A top-level transform's world position is its
// matrix's last column plus the rest times zero: the local position itself, as long as the
// rest is finite and no coordinate is a negative zero, which that sum can turn positive.
inline Vector3 placeOf(const Transform& t) {
    // A kept position is a load; the checks below only pay while the matrix waits.
    if (t.worldCurrent() || t.parent()) return t.position();
    const Vector3 p = t.localPosition();
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    // On the bits: a magnitude above a limit's (NaN too) fails, as do infinities and -0.
    const auto magnitude = [](float v) { return std::bit_cast<uint32_t>(v) & 0x7fffffffu; };
    const auto plain = [&](float v) { return magnitude(v) < 0x7f800000u && std::bit_cast<uint32_t>(v) != 0x80000000u; };
    constexpr uint32_t turnLimit = 0x40000000u;   // 2
    constexpr uint32_t scaleLimit = 0x7149f2cau;  // 1e30
    const uint32_t turn = std::max({magnitude(q.x), magnitude(q.y), magnitude(q.z), magnitude(q.w)});
    const uint32_t scale = std::max({magnitude(s.x), magnitude(s.y), magnitude(s.z)});
    if (turn <= turnLimit && scale <= scaleLimit && plain(p.x) && plain(p.y) && plain(p.z)) return p;
    return t.position();
}

}  // namespace engine
