#include "engine/math/Math.h"

#include <cfenv>
#include <cfloat>
#include <string>

#include "engine/core/Error.h"

namespace engine::math {

namespace {

// Saturating conversion of an already integral float.
int toInt(float integral) {
    if (std::isnan(integral)) return 0;
    // 2^31 is exact in float; anything at or past it does not fit.
    if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (integral < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

// Holds round-to-nearest for the scope: the scaling and the final division must round to
// nearest as much as the tie itself.
class NearestRounding {
public:
    NearestRounding() : saved_(std::fegetround()) {
        if (saved_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    }
    ~NearestRounding() {
        if (saved_ != FE_TONEAREST) std::fesetround(saved_);
    }
    NearestRounding(const NearestRounding&) = delete;
    NearestRounding& operator=(const NearestRounding&) = delete;

private:
    int saved_;
};

}  // namespace

int floorToInt(float value) { return toInt(std::floor(value)); }
int ceilToInt(float value) { return toInt(std::ceil(value)); }

int roundToInt(float value) {
    const float below = std::floor(value);
    const float fraction = value - below;  // exact for every float
    if (fraction > 0.5f) return toInt(below + 1.0f);
    if (fraction < 0.5f) return toInt(below);
    return toInt(std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f);
}

double roundHalfToEven(double value, int decimals) {
    if (decimals < 0 || decimals > 15) {
        throw ArgumentError("roundHalfToEven: decimals must be 0..15, got " + std::to_string(decimals));
    }
    if (!std::isfinite(value)) return value;
    const NearestRounding nearest;

    // Powers of ten up to 1e15 are exact doubles.
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double scale = powers[decimals];
    const double scaled = value * scale;
    // From 2^52 on every double is an integer: nothing left below the last decimal.
    if (std::fabs(scaled) >= 4503599627370496.0) return value;

    // The input carries half an ulp of representation error and the product another half, so
    // a decimal half lands within an ulp of .5; two ulps leave room without catching neighbours
    // that differ in the 15 significant digits a double holds. Working on the magnitude keeps
    // the fraction exact (Sterbenz) and the rule symmetric about zero.
    double magnitude = std::fabs(scaled);
    const double below = std::floor(magnitude);
    const double fraction = magnitude - below;
    if (std::fabs(fraction - 0.5) <= 2.0 * DBL_EPSILON * magnitude) magnitude = below + 0.5;

    const double rounded = std::nearbyint(magnitude);  // ties to even under FE_TONEAREST

    if (rounded == 0.0) return 0.0;  // no negative zero, as with a decimal
    // Correctly rounded division: the nearest double to the decimal result.
    return std::copysign(rounded / scale, value);
}

}  // namespace engine::math
