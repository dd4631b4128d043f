#pragma once
// The batch move's pair pass: overlapping enemies (3D distance below the sum of their radii)
// are pushed apart horizontally by dt per visit, the first of a pair only when the other one
// moves. Every ordered pair of present slots is visited as by two nested loops over all slots
// (i, then j ascending, j != i), each visit seeing the positions the earlier ones left, so the
// result is exactly theirs; only pairs a grid of the ground finds near are looked at.

#include <array>
#include <cstdint>
#include <vector>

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

// The same pass, frame after frame over a crowd that moves little between frames: the pairs
// within reach plus a skin are kept from the frame that found them, and only they are visited
// while no slot is farther than half the skin from where it was then (a pair left out cannot
// meet before). Past that they are found again; a pass that would carry a slot past it is
// undone and made by PushApart. The result is PushApart's to the bit.
class CrowdPush {
public:
    static constexpr int MaxSlots = 256;

    void push(const Agent* agents, engine::Vector3* at, const bool* present, int n, float dt);
    // Drops the kept pairs.
    void forget() {
        kept_ = false;
        exactFrames_ = 0;
        backoff_ = 0;
    }
    // Whether the last push visited kept pairs (for tests).
    bool reusedLast() const { return reused_; }

private:
    bool build(const Agent* agents, const engine::Vector3* at, const bool* present, int n, float tolerance);

    bool kept_ = false;
    bool reused_ = false;
    // A crowd pressed so tight that it outruns the kept pairs would pay a build and the full
    // search each frame: after such a frame the next ones go straight to the full search, for
    // twice as many frames after each further one in a row.
    int exactFrames_ = 0;
    int backoff_ = 0;
    int count_ = 0;
    std::array<engine::Vector3, MaxSlots> origin_{};
    std::array<float, MaxSlots> radius_{};
    std::array<bool, MaxSlots> had_{};
    // Slot i's kept pairs, ascending: near_[first_[i]] .. near_[first_[i + 1] - 1].
    std::array<int32_t, MaxSlots + 1> first_{};
    std::vector<int16_t> near_;
    std::array<float, MaxSlots> moved_{};
    std::array<engine::Vector3, MaxSlots> before_{};
};

}  // namespace Trovek
