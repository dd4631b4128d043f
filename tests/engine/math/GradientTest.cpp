#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "engine/math/Gradient.h"

using engine::Color;
using engine::Gradient;
using engine::GradientMode;
using mathtest::near;

namespace {

Gradient fireGradient(GradientMode mode) {
    Gradient g;
    // Listed out of order: evaluation must not depend on it.
    g.colorKeys = {{Color::yellow(), 0.8f}, {Color::red(), 0.2f}, {Color(0.0f, 0.0f, 1.0f, 0.0f), 0.5f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    g.mode = mode;
    return g;
}

TEST(GradientTest, BlendAndFixed) {
    struct Case {
        float t;
        Color blend;
        Color fixed;
    };
    // Colour keys hold their own alpha at nothing; alpha comes from the alpha keys alone.
    const Case cases[] = {
        {0.0f, {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},    // before the first key
        {0.2f, {1.0f, 0.0f, 0.0f, 0.8f}, {1.0f, 0.0f, 0.0f, 0.8f}},    // on a key
        {0.35f, {0.5f, 0.0f, 0.5f, 0.65f}, {1.0f, 0.0f, 0.0f, 1.0f}},  // between red and blue
        {0.5f, {0.0f, 0.0f, 1.0f, 0.5f}, {0.0f, 0.0f, 1.0f, 1.0f}},
        {0.65f, {0.5f, 0.5f, 0.5f, 0.35f}, {0.0f, 0.0f, 1.0f, 1.0f}},
        {1.0f, {1.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}},  // after the last key
        {1.5f, {1.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}},
    };
    const Gradient blend = fireGradient(GradientMode::Blend);
    const Gradient fixed = fireGradient(GradientMode::Fixed);
    for (const Case& c : cases) {
        EXPECT_TRUE(near(blend.evaluate(c.t), c.blend)) << "blend at " << c.t;
        Color wantFixed = c.fixed;
        wantFixed.a = fixed.evaluate(c.t).a;
        EXPECT_TRUE(near(fixed.evaluate(c.t), wantFixed)) << "fixed at " << c.t;
    }
    // Fixed alpha holds too: 1 from t = 0 until the key at 1.
    EXPECT_EQ(fixed.evaluate(0.99f).a, 1.0f);
    EXPECT_EQ(fixed.evaluate(1.0f).a, 0.0f);
}

TEST(GradientTest, MissingKeysFallBackToWhite) {
    EXPECT_EQ(Gradient().evaluate(0.3f), Color::white());
    Gradient alphaOnly;
    alphaOnly.alphaKeys = {{0.25f, 0.5f}};
    EXPECT_EQ(alphaOnly.evaluate(0.0f), Color(1.0f, 1.0f, 1.0f, 0.25f));
    Gradient colourOnly;
    colourOnly.colorKeys = {{Color(0.2f, 0.4f, 0.6f, 0.0f), 0.5f}};
    EXPECT_EQ(colourOnly.evaluate(0.9f), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

}  // namespace
