#pragma once
// The batch move's pair pass: overlapping enemies (3D distance below the sum of their radii)
// are pushed apart horizontally by dt per visit, the first of a pair only when the other one
// moves. Every ordered pair of present slots is visited as by two nested loops over all slots
// (i, then j ascending, j != i), each visit seeing the positions the earlier ones left, so the
// result is exactly theirs; only pairs that can overlap are looked at.

#include <array>
#include <cstdint>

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

// The same pass, frame after frame. Each slot has an anchor, a place it stays within half a
// margin of, and knows the slots whose anchors are within reach plus the margin of its own:
// only they can overlap it. A slot that strays farther, in a frame or within a pass, is
// anchored again where it is (its near slots found through a grid of the anchors), so a crowd
// that moves little costs only its overlapping pairs. The result is every pair's to the bit.
class CrowdPush {
public:
    static constexpr int MaxSlots = 256;

    void push(const Agent* agents, engine::Vector3* at, const bool* present, int n, float dt);
    // Drops the anchors.
    void forget() { built_ = false; }
    // Whether the last push started from the anchors of the one before (for tests).
    bool reusedLast() const { return reused_; }

private:
    static constexpr int Words = MaxSlots / 64;
    static constexpr int Buckets = 1024;
    using Marks = std::array<uint64_t, Words>;

    bool build(const Agent* agents, const engine::Vector3* at, const bool* present, int n, float largest);
    // The pass over the anchored slots' rows; false when one strays out of the anchors' range.
    // Uniform: every present slot has the same radius, so a pair's reach is known ahead.
    // Level: every present slot and its anchor are at height zero (either sign), where pushes
    // keep them.
    template <bool Uniform, bool Level>
    bool passRows(const Agent* agents, engine::Vector3* at, const bool* present, int n, float dt);
    // False when p lies beyond the coordinates the anchors' tolerance covers.
    bool anchor(int s, const engine::Vector3& p, float radius);
    void unanchor(int s);
    int bucketOf(int cx, int cz) const;
    int cellX(float v) const;

    bool built_ = false;
    bool reused_ = false;
    // Slots at or past this have no anchor.
    int count_ = 0;
    // The largest coordinate the tolerance covers, the widest radius the cells cover.
    float extent_ = 0;
    float widest_ = 0;
    float tolerance_ = 0;
    float inverseCell_ = 1;
    // Squared: how far a slot may stray from its anchor.
    float strayLimit_ = 0;
    std::array<engine::Vector3, MaxSlots> anchor_{};
    std::array<float, MaxSlots> radius_{};
    std::array<bool, MaxSlots> anchored_{};
    // near_[s]: the slots whose anchors are within reach plus the margin of s's.
    std::array<Marks, MaxSlots> near_{};
    // Anchored slots linked per bucket of a hashed grid of the ground.
    std::array<int16_t, Buckets> head_{};
    std::array<int16_t, MaxSlots> next_{};
    std::array<int16_t, MaxSlots> prev_{};
    std::array<int16_t, MaxSlots> bucket_{};
    std::array<engine::Vector3, MaxSlots> before_{};
};

}  // namespace Trovek
