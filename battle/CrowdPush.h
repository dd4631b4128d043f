#pragma once
// The batch move's pair pass: overlapping enemies (3D distance below the sum of their radii)
// are pushed apart horizontally by dt per visit, the first of a pair only when the other one
// moves. Every ordered pair of present slots is visited as by two nested loops over all slots
// (i, then j ascending, j != i), each visit seeing the positions the earlier ones left, so the
// result is exactly theirs; only pairs a grid of the ground finds near are looked at.

#include "battle/Agent.h"
#include "engine/math/Vector3.h"

namespace Trovek {

namespace crowd {
// Below this length a direction counts as none.
inline constexpr float Epsilon = 0.00001f;

inline engine::Vector3 DirectionOrZero(const engine::Vector3& v) {
    const float length = v.magnitude();
    return length > Epsilon ? engine::Vector3(v.x / length, v.y / length, v.z / length) : engine::Vector3::zero();
}

inline engine::Vector3 Ground(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace crowd

// at[i]: slot i's position, updated in place; present[i]: slot i takes part.
void PushApart(const Agent* agents, engine::Vector3* at, const bool* present, int n, float dt);

}  // namespace Trovek
