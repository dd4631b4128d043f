/*
 * Checks that AnimationCurve gives the right value at its keys, between them and outside their
 * range. Expected values are worked out by hand from cubic interpolation, where each key has a
 * time, a value, an incoming slope and an outgoing slope. Separate tests cover empty and
 * single-key curves, infinite slopes that make steps, key insertion, and the wrap modes on either
 * side of the range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

struct Sample {
    float time;
    float expected;
};

void expectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples, const char* what) {
    for (const Sample& s : samples) EXPECT_NEAR(curve.evaluate(s.time), s.expected, 1e-5f) << what << " at " << s.time;
}

TEST(AnimationCurveTest, EvaluatesAtAndBetweenKeys) {
    // Given out of order on purpose: keys are sorted on construction.
    const AnimationCurve hill{{2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 0.0f, 0.0f}};
    // The key at time 1 was given last and has to end up in the middle.
    EXPECT_EQ(hill.keys[1].time, 1.0f);
    // Flat tangents: the midpoint is halfway, the quarter follows the smooth-step shape.
    expectSamples(hill, {{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}, {0.5f, 5.0f}, {0.25f, 1.5625f}, {1.75f, 1.5625f}},
                  "hill");

    // Tangents are slopes per unit time, scaled by the segment length.
    const AnimationCurve sloped{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 0.0f, 0.0f}};
    // Halfway, the values give 1 and the starting slope adds 0.125 * 2 * 2 = 0.5, which makes 1.5.
    // Without the segment length of 2 the slope would add only 0.25.
    expectSamples(sloped, {{1.0f, 1.5f}, {0.5f, 0.875f}}, "sloped");

    expectSamples(AnimationCurve::linear(0.0f, 0.0f, 2.0f, 10.0f), {{0.5f, 2.5f}, {1.5f, 7.5f}}, "linear");
    // Time 1.5 is a quarter of the way from 1 to 3, and 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
    expectSamples(AnimationCurve::easeInOut(1.0f, 0.0f, 3.0f, 1.0f), {{1.5f, 0.15625f}, {2.0f, 0.5f}}, "easeInOut");
    expectSamples(AnimationCurve::constant(0.0f, 5.0f, 3.0f), {{-1.0f, 3.0f}, {2.5f, 3.0f}, {9.0f, 3.0f}}, "constant");
}

TEST(AnimationCurveTest, DegenerateCurvesAndSteps) {
    EXPECT_EQ(AnimationCurve().evaluate(3.0f), 0.0f);
    AnimationCurve single;
    // With one key the range has no length to loop over, so the key's value must come back on both
    // sides.
    single.postWrapMode = WrapMode::Loop;
    single.addKey(2.0f, 7.0f);
    EXPECT_EQ(single.evaluate(-5.0f), 7.0f);
    EXPECT_EQ(single.evaluate(50.0f), 7.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope on either end of a segment holds the left key's value until the next key's
    // time: 1 at 0.999, then 4 at 1. The second segment is smooth again and passes 2 halfway down
    // from 4 to 0.
    const AnimationCurve step{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 4.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}};
    expectSamples(step, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 4.0f}, {1.5f, 2.0f}}, "step");
    const AnimationCurve stepIn{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 4.0f, -inf, 0.0f}};
    EXPECT_EQ(stepIn.evaluate(0.9f), 1.0f);

    // A zero-length ramp jumps: the start value before, the end value from its time on.
    const AnimationCurve jump = AnimationCurve::linear(1.0f, 0.0f, 1.0f, 5.0f);
    expectSamples(jump, {{0.5f, 0.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}}, "jump");

    AnimationCurve added;
    EXPECT_EQ(added.addKey(1.0f, 1.0f), 0);
    // addKey returns the index at which the key landed. This one goes in front and moves the key
    // at 1 to index 1.
    EXPECT_EQ(added.addKey(0.0f, 0.0f), 0);
    EXPECT_EQ(added.addKey(1.0f, 2.0f), 2);  // after the key already at 1
    EXPECT_EQ(added.addKey(0.5f, 0.5f), 1);
    // A time that is not a number must come back as such, not as the value of some key.
    EXPECT_TRUE(std::isnan(added.evaluate(std::nanf(""))));
}

TEST(AnimationCurveTest, WrapModes) {
    // Keyed from t = 2 to t = 4 so that a wrap forgetting the start offset shows.
    AnimationCurve curve = AnimationCurve::linear(2.0f, 0.0f, 4.0f, 2.0f);
    struct Case {
        WrapMode pre, post;
        float time, expected;
    };
    // Looping 8.5 is 6.5 past the start, which leaves 0.5 over the length of 2, so value 0.5.
    // Looping -3 wraps forward to time 3, value 1. Ping-pong at 4.5 turns back to 3.5, value 1.5.
    // The last two cases mix the modes to show that each side follows its own.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, 1.0f, 0.0f},       {WrapMode::Clamp, WrapMode::Clamp, 9.0f, 2.0f},
        {WrapMode::Loop, WrapMode::Loop, 5.0f, 1.0f},         {WrapMode::Loop, WrapMode::Loop, 8.5f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 1.5f, 1.5f},         {WrapMode::Loop, WrapMode::Loop, -3.0f, 1.0f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.0f, 1.0f}, {WrapMode::PingPong, WrapMode::PingPong, 4.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 6.5f, 0.5f}, {WrapMode::PingPong, WrapMode::PingPong, 1.5f, 0.5f},
        {WrapMode::Clamp, WrapMode::Loop, 1.0f, 0.0f},        {WrapMode::Loop, WrapMode::Clamp, 5.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // One curve serves all cases, so both modes are set each time and nothing carries over
        // from the case before.
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.evaluate(c.time), c.expected, 1e-5f)
            << "pre " << static_cast<int>(c.pre) << " post " << static_cast<int>(c.post) << " at " << c.time;
    }
}

}  // namespace
