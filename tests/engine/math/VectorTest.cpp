/*
 * Exercises the arithmetic of the 2, 3 and 4 component vectors: normalising, angles, movement,
 * projection, indexing and conversion. Tables drive the normalising and angle tests, while the
 * rest check single calls. Results that may pick up rounding go through near() or a tolerance,
 * because the vectors' own equality is exact; EXPECT_EQ is kept for values that must come out
 * bit-true or numerically equal. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "engine/core/Error.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::near;

namespace {

// The cut-off is on length and lies between 8.7e-6, which gives zero, and 2e-5, which still gives
// a full unit vector.
TEST(VectorTest, TinyVectorsNormaliseToZero) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, Vector3::zero()},     {{1e-6f, 0.0f, 0.0f}, Vector3::zero()},
        {{5e-6f, -5e-6f, 5e-6f}, Vector3::zero()},  // length 8.7e-6
        {{1e-30f, 1e-30f, 0.0f}, Vector3::zero()},  // squares underflow
        {{2e-5f, 0.0f, 0.0f}, Vector3::right()},   {{3.0f, 0.0f, -4.0f}, {0.6f, 0.0f, -0.8f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(c.input.normalized(), c.expected)) << c.input.x;
        Vector3 inPlace = c.input;
        inPlace.normalize();
        // Compared exactly, so the in-place and the copying form have to agree to the last bit of
        // each component, not just closely.
        EXPECT_EQ(inPlace, c.input.normalized());
    }
    EXPECT_EQ(Vector2(1e-6f, 0.0f).normalized(), Vector2::zero());
    EXPECT_EQ(Vector4(0.0f, 1e-6f, 0.0f, 1e-6f).normalized(), Vector4::zero());
    EXPECT_EQ(Vector2(0.0f, -3.0f).normalized(), Vector2::down());
    // A vector that normalises to zero has no direction to measure from.
    EXPECT_EQ(Vector3::angle(Vector3(1e-6f, 0.0f, 0.0f), Vector3::up()), 0.0f);
    EXPECT_EQ(Vector2::angle(Vector2::right(), Vector2::zero()), 0.0f);
}

TEST(VectorTest, AnglesFollowTheLeftHandedRotationSense) {
    struct Case {
        const char* what;
        float got;
        float expected;
    };
    // The sign comes from the side of the axis on which cross(from, to) falls: forward to right
    // gives up, hence +90 about up, and forward to left gives the reverse. In a half turn the
    // cross product is zero and has no side, so the result is fixed as +180.
    const Case cases[] = {
        {"right angle", Vector3::angle(Vector3::forward(), Vector3::right()), 90.0f},
        {"opposite", Vector3::angle(Vector3::forward(), Vector3::back()), 180.0f},
        {"length does not matter", Vector3::angle(Vector3(0, 0, 5), Vector3(3, 0, 3)), 45.0f},
        // 1e-4 rad: acos of the float dot product would round this to 0.
        {"tiny angle", Vector3::angle(Vector3::right(), Vector3(1.0f, 1e-4f, 0.0f)), 0.0057295779f},
        {"yaw right is positive", Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f},
        {"yaw left is negative", Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f},
        {"pitch down about +X", Vector3::signedAngle(Vector3::forward(), Vector3::down(), Vector3::right()), 90.0f},
        {"half turn is positive", Vector3::signedAngle(Vector3::forward(), Vector3::back(), Vector3::up()), 180.0f},
        {"2D counter-clockwise", Vector2::signedAngle(Vector2::right(), Vector2::up()), 90.0f},
        {"2D clockwise", Vector2::signedAngle(Vector2::up(), Vector2::right()), -90.0f},
        {"2D tiny angle", Vector2::angle(Vector2(1.0f, 0.0f), Vector2(1.0f, -1e-4f)), 0.0057295779f},
    };
    // The tolerance scales with the angle, about 1.8e-4 at 90 degrees, but never drops below 2e-6.
    // That floor is still far smaller than the 0.0057 degree cases, so a tiny angle rounded to 0
    // fails.
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.expected, 2e-6f * std::fmax(1.0f, std::fabs(c.expected))) << c.what;
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(VectorTest, StepsClampsAndProjections) {
    const Vector3 from(1.0f, 0.0f, 1.0f);
    const Vector3 to(1.0f, 0.0f, 11.0f);
    EXPECT_TRUE(near(Vector3::moveTowards(from, to, 4.0f), Vector3(1.0f, 0.0f, 5.0f)));
    EXPECT_EQ(Vector3::moveTowards(from, to, 40.0f), to);  // no overshoot
    // Start and target coincide, so there is no direction to step along; dividing by the distance
    // here would give NaN instead of the target.
    EXPECT_EQ(Vector3::moveTowards(to, to, 0.0f), to);
    EXPECT_TRUE(near(Vector3::clampMagnitude(Vector3(0.0f, 6.0f, 8.0f), 5.0f), Vector3(0.0f, 3.0f, 4.0f)));
    EXPECT_EQ(Vector3::clampMagnitude(Vector3(0.0f, 1.0f, 0.0f), 5.0f), Vector3(0.0f, 1.0f, 0.0f));
    // lerp holds the factor 1.5 at 1 and stops at the end point, while the unclamped form runs on:
    // 1 + 10 * 1.5 = 16 in z.
    EXPECT_TRUE(near(Vector3::lerp(from, to, 1.5f), to));
    EXPECT_TRUE(near(Vector3::lerpUnclamped(from, to, 1.5f), Vector3(1.0f, 0.0f, 16.0f)));

    const Vector3 velocity(3.0f, -2.0f, 4.0f);
    // The length of the axis must cancel out: the dot product -10 over the squared length 25 is
    // -0.4, and times 5 that is -2, as for a unit axis.
    EXPECT_TRUE(near(Vector3::project(velocity, Vector3(0.0f, 5.0f, 0.0f)), Vector3(0.0f, -2.0f, 0.0f)));
    EXPECT_TRUE(near(Vector3::projectOnPlane(velocity, Vector3::up()), Vector3(3.0f, 0.0f, 4.0f)));
    // An axis this short counts as having no direction, so the result is zero although the exact
    // projection would be (0, -2, 0).
    EXPECT_EQ(Vector3::project(velocity, Vector3(0.0f, 1e-6f, 0.0f)), Vector3::zero());
    EXPECT_TRUE(near(Vector3::reflect(velocity, Vector3::up()), Vector3(3.0f, 2.0f, 4.0f)));
    EXPECT_TRUE(near(Vector3::scale(velocity, Vector3(2.0f, 0.5f, -1.0f)), Vector3(6.0f, -1.0f, -4.0f)));
    EXPECT_EQ(Vector3::min(velocity, Vector3::zero()), Vector3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(Vector3::max(velocity, Vector3::zero()), Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(Vector3::distance(Vector3::zero(), Vector3(0.0f, 3.0f, 4.0f)), 5.0f);
    EXPECT_EQ(2.0f * velocity, velocity * 2.0f);
    EXPECT_EQ(-velocity / 2.0f, Vector3(-1.5f, 1.0f, -2.0f));

    EXPECT_EQ(Vector2::moveTowards(Vector2::zero(), Vector2(0.0f, 10.0f), 3.0f), Vector2(0.0f, 3.0f));
    EXPECT_EQ(Vector2::reflect(Vector2(1.0f, -1.0f), Vector2::up()), Vector2(1.0f, 1.0f));
}

TEST(VectorTest, IndexingAndConversions) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    v[2] = 7.0f;
    // Reads the write back through the same operator: 1 + 2 + 7 = 10 only if v[2] refers to the
    // stored component. The 7 also shows up in the Vector4 conversion below.
    EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
    EXPECT_THROW(v[3], engine::IndexOutOfRange);
    // The index is checked at both ends, so a negative one throws as well instead of reading in
    // front of the vector.
    EXPECT_THROW(Vector2()[-1], engine::IndexOutOfRange);
    EXPECT_EQ(Vector4(1, 2, 3, 4)[3], 4.0f);
    EXPECT_THROW(Vector4()[4], engine::IndexOutOfRange);

    // Widening fills the new component with 0, and narrowing drops the trailing ones without
    // dividing by w: (1, 2, 3, 4) becomes (1, 2, 3).
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector2(v), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector4(v, 1.0f), Vector4(1.0f, 2.0f, 7.0f, 1.0f));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NE(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, 1.0000001f));  // exact comparison
}

}  // namespace
