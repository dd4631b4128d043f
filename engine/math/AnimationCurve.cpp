#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Math.h"

namespace engine {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Hermite between two keys; both must be distinct in time.
float segment(const Keyframe& k0, const Keyframe& k1, float time) {
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float span = k1.time - k0.time;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

// Maps a time outside the keyed span back into it; false when the mode holds the end value.
bool wrap(WrapMode mode, float& time, float start, float length) {
    if (length <= 0.0f) return false;
    switch (mode) {
        case WrapMode::Loop: time = start + math::repeat(time - start, length); return true;
        case WrapMode::PingPong: time = start + math::pingPong(time - start, length); return true;
        case WrapMode::Clamp: break;
    }
    return false;
}

AnimationCurve twoKeys(float t0, float v0, float t1, float v1, float slope) {
    if (t1 < t0) {
        std::swap(t0, t1);
        std::swap(v0, v1);
    }
    return AnimationCurve{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) { sortKeys(); }

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) { return twoKeys(t0, value, t1, value, 0.0f); }

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // A zero-length ramp gets no slope; the two keys at one time make the jump.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return twoKeys(t0, v0, t1, v1, slope);
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return twoKeys(t0, v0, t1, v1, 0.0f);
}

int AnimationCurve::addKey(const Keyframe& key) {
    const auto at = std::upper_bound(keys.begin(), keys.end(), key, earlier);
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::sortKeys() { std::stable_sort(keys.begin(), keys.end(), earlier); }

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (std::isnan(time)) return time;
    if (keys.size() == 1) return keys.front().value;

    const float start = keys.front().time;
    const float end = keys.back().time;
    // Clamping returns the end key itself rather than evaluating at its time, which matters
    // when two keys share that time.
    if (time < start && !wrap(preWrapMode, time, start, end - start)) return keys.front().value;
    if (time > end && !wrap(postWrapMode, time, start, end - start)) return keys.back().value;
    // An infinite time wraps to NaN; there is no meaningful phase to report.
    if (std::isnan(time)) return time;

    // First key strictly after time; the segment starts at the key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0.0f, 0.0f, 0.0f}, earlier);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return segment(*(next - 1), *next, time);
}

}  // namespace engine
