#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;
using mathtest::near;
using mathtest::sameRotation;

namespace {

TEST(QuaternionTest, BasisRotationsAndOrder) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        // The order shows when two axes are involved: z first, then x, then y.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // y-before-x would give right
        {{0, 90, 90}, Vector3::right(), Vector3::up()},       // y-before-z would give back
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // x-before-z would give up
        {{30, 0, 0}, Vector3::forward(), {0.0f, -0.5f, 0.8660254f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(Quaternion::euler(c.euler) * c.input, c.expected))
            << "euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
    EXPECT_TRUE(sameRotation(Quaternion::euler(0, 90, 0), Quaternion::angleAxis(90.0f, Vector3::up())));
    EXPECT_TRUE(sameRotation(Quaternion::euler(20, 30, 40), Quaternion::angleAxis(30, Vector3::up()) *
                                                                Quaternion::angleAxis(20, Vector3::right()) *
                                                                Quaternion::angleAxis(40, Vector3::forward())));
    EXPECT_EQ(Quaternion(), Quaternion::identity());
    EXPECT_EQ(Quaternion::angleAxis(45.0f, Vector3::zero()), Quaternion::identity());
}

// Asked again for the same angles, or for angles that differ in one axis only, each gets its
// own rotation (the last answer is kept between calls).
TEST(QuaternionTest, EulerAskedInTurnForNeighbouringAngles) {
    const Vector3 asked[] = {{20, 30, 40}, {20, 30, 40}, {20, 30, 41}, {20, 31, 41}, {21, 31, 41}, {21, 31, 41}, {0, 0, 0}};
    for (const Vector3& a : asked) {
        EXPECT_TRUE(sameRotation(Quaternion::euler(a), Quaternion::angleAxis(a.y, Vector3::up()) *
                                                           Quaternion::angleAxis(a.x, Vector3::right()) *
                                                           Quaternion::angleAxis(a.z, Vector3::forward())))
            << "euler(" << a.x << ", " << a.y << ", " << a.z << ")";
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 inputs[] = {
        {0, 0, 0},          {10, 20, 30},          {-30, -45, -60},   {370, 725, -400},  {179, 0, 0},   {180, 0, 0},
        {45, 180, 90},      {89.9f, 10, 20},       {90, 30, 0},       {90, 30, 40},      {-90, 10, 50}, {270, 200, 300},
        {-89.99f, 200, 10}, {0.001f, 359.999f, 0}, {135, -270, 1000}, {-720, 360, -360},
    };
    for (const Vector3& in : inputs) {
        const Quaternion q = Quaternion::euler(in);
        const Vector3 out = q.eulerAngles();
        SCOPED_TRACE(testing::Message() << "euler(" << in.x << ", " << in.y << ", " << in.z << ") -> (" << out.x << ", "
                                        << out.y << ", " << out.z << ")");
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
        EXPECT_TRUE(out.x <= 90.0f || out.x >= 270.0f);
        EXPECT_TRUE(sameRotation(Quaternion::euler(out), q, 2e-5f));
    }
}

TEST(QuaternionTest, EulerAnglesPickOneDecomposition) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{370, 725, -400}, {10, 5, 320}},
        {{180, 0, 0}, {0, 180, 180}},
        // Gimbal lock: roll folds into heading (y - z at +90, y + z at -90).
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(Quaternion::euler(c.input).eulerAngles(), c.expected, 1e-3f))
            << "euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")";
    }
}

TEST(QuaternionTest, LookRotationThenEulerAngles) {
    struct Case {
        const char* what;
        Vector3 forward;
        Vector3 expected;
    };
    const Case cases[] = {
        {"ground velocity ahead", {0, 0, 2}, {0, 0, 0}},   {"ground velocity front-right", {3, 0, 3}, {0, 45, 0}},
        {"ground velocity left", {-5, 0, 0}, {0, 270, 0}}, {"ground velocity behind", {0, 0, -1}, {0, 180, 0}},
        {"diving forward", {0, -1, 1}, {45, 0, 0}},        {"straight down", {0, -9.8f, 0}, {90, 0, 0}},
        {"straight up", {0, 4, 0}, {270, 0, 0}},           {"zero velocity", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::lookRotation(c.forward);
        EXPECT_TRUE(near(q.eulerAngles(), c.expected, 1e-3f)) << c.what;
        if (c.forward != Vector3::zero()) {
            EXPECT_TRUE(near(q * Vector3::forward(), c.forward.normalized())) << c.what;
        }
    }
    // Up is kept as far as forward allows.
    const Quaternion tilted = Quaternion::lookRotation(Vector3::forward(), Vector3(1, 1, 0));
    EXPECT_TRUE(near(tilted * Vector3::up(), Vector3(1, 1, 0).normalized()));
    // Forward along a custom up still gives a proper rotation.
    const Quaternion along = Quaternion::lookRotation(Vector3::right(), Vector3(3, 0, 0));
    EXPECT_TRUE(near(along * Vector3::forward(), Vector3::right()));
    EXPECT_NEAR(Quaternion::dot(along, along), 1.0f, 1e-6f);
}

TEST(QuaternionTest, FromToRotation) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{0, 0, 2}, {0, 0, 5}},  {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -3, 0}}, {{1, 1, 0}, {-1, -1.00001f, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized(), 2e-5f))
            << "(" << c.from.x << ", " << c.from.y << ", " << c.from.z << ")";
        EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-6f);
    }
    // A half turn from forward is a turn about up, not an arbitrary axis.
    EXPECT_TRUE(
        sameRotation(Quaternion::fromToRotation(Vector3::forward(), Vector3::back()), Quaternion::euler(0, 180, 0)));
    EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, InterpolationAndAngles) {
    const Quaternion a = Quaternion::euler(0, 10, 0);
    const Quaternion b = Quaternion::euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0.01f, 0, 0)), 0.01f, 1e-5f);
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 55, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, 2.0f), Quaternion::euler(0, 190, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, 0.5f), Quaternion::euler(0, 55, 0)));

    // -b is the same rotation; interpolation must still take the 90 degree way, not 270.
    const Quaternion flipped(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, flipped, 0.5f), Quaternion::euler(0, 55, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, flipped, 0.5f), Quaternion::euler(0, 55, 0)));
    EXPECT_EQ(flipped, b);
    EXPECT_FALSE(a == b);

    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(a, b, 30.0f), Quaternion::euler(0, 40, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(a, b, 300.0f), b));
}

TEST(QuaternionTest, CompositionAndInverse) {
    const Quaternion a = Quaternion::euler(20, -35, 80);
    const Quaternion b = Quaternion::euler(-60, 10, 5);
    const Vector3 v(1.0f, -2.0f, 0.5f);
    EXPECT_TRUE(near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(near(a.inverse() * (a * v), v));
    EXPECT_TRUE(sameRotation(a * a.inverse(), Quaternion::identity()));
    const Quaternion doubled(a.x * 2, a.y * 2, a.z * 2, a.w * 2);
    EXPECT_TRUE(sameRotation(doubled * doubled.inverse(), Quaternion::identity()));
    EXPECT_TRUE(sameRotation(doubled.normalized(), a));
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

}  // namespace
