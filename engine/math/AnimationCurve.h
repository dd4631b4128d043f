#pragma once
// Float curve through keyframes, cubic Hermite between neighbours; drives tuning values over
// time (spawn rates, knockback falloff, scale pops).

#include <initializer_list>
#include <vector>

namespace engine {

// Slopes are in value per unit of time. An infinite outTangent on a key, or inTangent on the
// next one, makes that segment a step: the left key's value holds until the right key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// What the curve does before its first key (pre) or after its last (post).
enum class WrapMode {
    Clamp,     // hold the end key's value
    Loop,      // repeat the keyed span
    PingPong,  // repeat it, every other pass backwards
};

struct AnimationCurve {
    // Kept sorted by time; equal times are allowed and make a jump (the later key wins at its
    // own time). Code that writes `keys` directly must keep the order or call sortKeys().
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    // Keys in any order; they are sorted (stably) by time.
    explicit AnimationCurve(std::vector<Keyframe> keyframes);
    AnimationCurve(std::initializer_list<Keyframe> keyframes) : AnimationCurve(std::vector<Keyframe>(keyframes)) {}

    // Flat at value between t0 and t1.
    static AnimationCurve constant(float t0, float t1, float value);
    // Straight line from (t0, v0) to (t1, v1); when t0 == t1 it jumps from v0 to v1 there.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow out, slow in. Same jump rule as linear.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    // Inserts after any key at the same time; returns its index.
    int addKey(const Keyframe& key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void sortKeys();

    // 0 with no keys, the key's value with one; NaN in gives NaN out.
    float evaluate(float time) const;
};

}  // namespace engine
