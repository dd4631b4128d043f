/*
 * Checks the engine's scalar maths against tables of worked results, with ties, NaN, infinities,
 * values beyond int and angles past a full turn listed beside the plain cases. The table loops
 * stream the input or a label, so a failing row can be identified. The floating-point rounding
 * mode is state that outlives a test, so the one test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Error.h"
#include "engine/math/Math.h"

namespace math = engine::math;

namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

// Ties go to the even last digit: 2.665 gives 2.66 while 2.675 gives 2.68. Anything beyond the tie
// overrules that, so 0.123451 goes up to 0.1235 although 0.12345 goes down to 0.1234.
TEST(MathTest, RoundHalfToEvenRoundsAsDecimals) {
    // Several of these are not halves in binary (2.675 is 2.67499999...) or land off the half
    // after scaling (0.575 * 100 is 57.49999999999999); a decimal type sees the written value.
    const RoundCase cases[] = {
        {0.12345, 4, 0.1234},
        {0.12355, 4, 0.1236},
        {-0.12345, 4, -0.1234},
        {2.675, 2, 2.68},
        {2.665, 2, 2.66},
        {0.285, 2, 0.28},
        {8.325, 2, 8.32},
        {1.0005, 3, 1.0},
        {1.00015, 4, 1.0002},
        {0.00015, 4, 0.0002},
        {1234.56785, 4, 1234.5678},
        {1.45, 1, 1.4},
        {1.55, 1, 1.6},
        {0.5, 0, 0.0},
        {1.5, 0, 2.0},
        {2.5, 0, 2.0},
        {-2.5, 0, -2.0},
        {-3.5, 0, -4.0},
        {0.123451, 4, 0.1235},
        {0.12344999, 4, 0.1234},
        {0.575, 2, 0.58},
        {1.015, 2, 1.02},
        {-1.015, 2, -1.02},
        {0.00815, 4, 0.0082},
        {0.01275, 4, 0.0128},
        {0.1 + 0.2, 4, 0.3},
        {7.0, 4, 7.0},
        {1e17, 4, 1e17},
        {123.456, 15, 123.456},
    };
    for (const RoundCase& c : cases) {
        // Compared exactly: 0.1 + 0.2 must come back as the double written 0.3, not merely close
        // to it.
        EXPECT_EQ(math::roundHalfToEven(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals << " decimals";
    }
    // A tiny negative that rounds away is plain zero.
    EXPECT_FALSE(std::signbit(math::roundHalfToEven(-0.00005, 4)));
    EXPECT_TRUE(std::isnan(math::roundHalfToEven(std::nan(""), 2)));
    EXPECT_EQ(math::roundHalfToEven(-std::numeric_limits<double>::infinity(), 2),
              -std::numeric_limits<double>::infinity());
    // The table above uses 0 and 15 decimals successfully; one step beyond either end throws.
    EXPECT_THROW(math::roundHalfToEven(1.0, -1), engine::ArgumentError);
    EXPECT_THROW(math::roundHalfToEven(1.0, 16), engine::ArgumentError);
}

TEST(MathTest, RoundHalfToEvenIgnoresAndRestoresTheRoundingMode) {
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    const double up = math::roundHalfToEven(0.12345, 4);
    // Read before the reset below, or it would report FE_TONEAREST whatever the function did. The
    // reset comes before the expectations so that they and later tests run in the usual mode.
    const int modeAfter = std::fegetround();
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(up, 0.1234);
    EXPECT_EQ(modeAfter, FE_UPWARD);
}

TEST(MathTest, FloatToIntConversions) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // Ties round to even here too, so 2.5 gives 2 and -1.5 gives -2. Values outside int saturate
    // in all three functions, where a bare cast would be undefined.
    const Case cases[] = {
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {2.5f, 2, 2, 3},
        {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2},
        {2.4999f, 2, 2, 3},
        {2.5001f, 3, 2, 3},
        {-7.0f, -7, -7, -7},
        {1e10f, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(math::roundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(math::floorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(math::ceilToInt(c.value), c.ceil) << c.value;
    }
    EXPECT_EQ(math::roundToInt(std::nanf("")), 0);
}

TEST(MathTest, ScalarHelpers) {
    struct Case {
        const char* what;
        float got;
        float expected;
    };
    // Some rows worked out: pingPong(5, 2) has period 4, so 5 acts as 1. deltaAngle(730, 0) is
    // -730 plus two turns, -10, and a half turn is reported as +180, not -180. lerpAngle does not
    // wrap its result, 350 + 20 * 0.5 = 360. smoothStep at 0.25 is 0.0625 * (3 - 0.5) = 0.15625 of
    // the range.
    const Case cases[] = {
        {"lerp clamps t", math::lerp(0.0f, 10.0f, 2.0f), 10.0f},
        {"lerpUnclamped extrapolates", math::lerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f},
        {"inverseLerp", math::inverseLerp(0.0f, 10.0f, 2.5f), 0.25f},
        {"inverseLerp clamps", math::inverseLerp(0.0f, 10.0f, -5.0f), 0.0f},
        {"inverseLerp of an empty range", math::inverseLerp(2.0f, 2.0f, 5.0f), 0.0f},
        {"moveTowards steps", math::moveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"moveTowards stops at target", math::moveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"moveTowards downwards", math::moveTowards(0.0f, -10.0f, 3.0f), -3.0f},
        {"repeat negative", math::repeat(-1.0f, 3.0f), 2.0f},
        {"repeat past length", math::repeat(7.0f, 3.0f), 1.0f},
        {"pingPong going back", math::pingPong(3.0f, 2.0f), 1.0f},
        {"pingPong second pass", math::pingPong(5.0f, 2.0f), 1.0f},
        {"pingPong negative", math::pingPong(-0.5f, 2.0f), 0.5f},
        {"deltaAngle across 0", math::deltaAngle(350.0f, 10.0f), 20.0f},
        {"deltaAngle backwards", math::deltaAngle(10.0f, 350.0f), -20.0f},
        {"deltaAngle half turn", math::deltaAngle(0.0f, -180.0f), 180.0f},
        {"deltaAngle beyond a turn", math::deltaAngle(730.0f, 0.0f), -10.0f},
        {"lerpAngle the short way", math::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"moveTowardsAngle steps", math::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"moveTowardsAngle arrives", math::moveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f},
        {"smoothStep middle", math::smoothStep(0.0f, 10.0f, 0.5f), 5.0f},
        {"smoothStep eases", math::smoothStep(0.0f, 10.0f, 0.25f), 1.5625f},
        {"smoothStep clamps", math::smoothStep(0.0f, 10.0f, 3.0f), 10.0f},
        {"sign of zero", math::sign(0.0f), 1.0f},
        {"sign of negative zero", math::sign(-0.0f), 1.0f},
        {"sign of negative", math::sign(-2.0f), -1.0f},
        {"clamp01", math::clamp01(1.5f), 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(math::clamp(15, 0, 10), 10);
}

// The tolerance grows with the operands: a gap of 0.5 passes at 1e6, while 0.00001 already fails
// at 1. Next to zero it shrinks so far that even 1e-40 counts as different.
TEST(MathTest, ApproximatelyIsRelative) {
    EXPECT_TRUE(math::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(math::approximately(1.0f, 1.00001f));
    EXPECT_TRUE(math::approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(math::approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(math::approximately(0.0f, math::Epsilon));
    EXPECT_FALSE(math::approximately(0.0f, 1e-40f));
    EXPECT_GT(math::Epsilon, 0.0f);
    // Halving Epsilon must underflow to zero, which pins it to the smallest positive float.
    EXPECT_EQ(math::Epsilon / 2.0f, 0.0f);
}

}  // namespace
