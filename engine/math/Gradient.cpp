#include "engine/math/Gradient.h"

#include <cmath>

namespace engine {

namespace {

// Lerps between the keys either side of t. Scanning rather than assuming order keeps plain
// data safe to edit; gradients have a handful of keys. Among keys at one time the last listed
// is the one reached from the left.
template <typename Key, typename Value, typename Get, typename Mix>
Value sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Get get, Mix mix) {
    const Key* below = nullptr;  // latest key at or before t
    const Key* above = nullptr;  // earliest key after t
    for (const Key& key : keys) {
        if (key.time <= t) {
            if (below == nullptr || key.time >= below->time) below = &key;
        } else if (above == nullptr || key.time < above->time) {
            above = &key;
        }
    }
    if (below == nullptr && above == nullptr) {
        // No keys, or t is NaN: the first key if any.
        return keys.empty() ? none : get(keys.front());
    }
    if (below == nullptr) return get(*above);
    if (above == nullptr || mode == GradientMode::Fixed) return get(*below);
    const float f = (t - below->time) / (above->time - below->time);
    return mix(get(*below), get(*above), f);
}

}  // namespace

Color Gradient::evaluate(float t) const {
    const Color rgb = sample(
        colorKeys, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::lerpUnclamped(a, b, f); });
    const float alpha = sample(
        alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
