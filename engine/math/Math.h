#pragma once
// Scalar helpers shared by the vector types and game formulas. Everything works in single
// precision on purpose: formulas must give the same numbers on every device.

#include <cmath>
#include <limits>

namespace engine::math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive float (a subnormal); devices that flush subnormals see it as zero.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline constexpr float clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
inline constexpr int clamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
inline constexpr float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

inline constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// t is clamped to 0..1.
inline constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
// Where value sits between a and b, clamped to 0..1; 0 when a == b.
inline constexpr float inverseLerp(float a, float b, float value) {
    return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
}

// 1 for zero and positive values, -1 for negative ones.
inline constexpr float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Steps current towards target by at most maxDelta, never overshooting.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

// Equal within a relative tolerance of 1e-6, or a few subnormal steps near zero.
inline bool approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

// Wraps t into [0, length).
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Bounces t between 0 and length.
inline float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Interpolates along the shortest way round; t is clamped to 0..1.
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
inline float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to; t is clamped to 0..1.
inline float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// Float to int conversions saturate at the int range, NaN gives 0, so they are never undefined.
int floorToInt(float value);
int ceilToInt(float value);
// Nearest int, halves to even (2.5 -> 2, 3.5 -> 4), independent of the FPU rounding mode.
int roundToInt(float value);

// Rounds to `decimals` places (0..15), halves to even, as a decimal type holding the value
// would. The double is read as the decimal it was written as: after scaling, a result within
// two ulps of an exact half is taken as that half, so 0.12345 -> 0.1234 and 2.675 -> 2.68 even
// though neither is a half in binary. Pass doubles; a float promoted to double carries its own
// float error (0.12345f is 0.1234500036 and rounds up). Non-finite values come back unchanged,
// and decimals outside 0..15 throw ArgumentError.
double roundHalfToEven(double value, int decimals);

}  // namespace engine::math
