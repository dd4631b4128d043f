/*
 * Fixes the conventions of Quaternion: the order in which Euler angles apply, which of several
 * equal decompositions is returned, and what degenerate input gives. Rotations are mostly compared
 * by their effect on vectors, because q and -q turn space the same way and many angle triples
 * describe one rotation. The final test works differently: it feeds generated values to the
 * operators and to plain reference formulas and requires the same bits. That makes the order of
 * arithmetic part of the contract, so regrouping a sum can fail it even when the result is as
 * accurate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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
    // In a product the right-hand factor applies first, so this spells out z, then x, then y.
    EXPECT_TRUE(sameRotation(Quaternion::euler(20, 30, 40), Quaternion::angleAxis(30, Vector3::up()) *
                                                                Quaternion::angleAxis(20, Vector3::right()) *
                                                                Quaternion::angleAxis(40, Vector3::forward())));
    EXPECT_EQ(Quaternion(), Quaternion::identity());
    // A zero axis defines no direction to turn about, so the angle is ignored.
    EXPECT_EQ(Quaternion::angleAxis(45.0f, Vector3::zero()), Quaternion::identity());
}

// Asked again for the same angles, or for angles that differ in one axis only, each gets its
// own rotation (the last answer is kept between calls).
TEST(QuaternionTest, EulerAskedInTurnForNeighbouringAngles) {
    // Neighbouring entries are equal or differ in one axis, with z, y and x each changing once. An
    // answer reused after comparing only some of the angles would show up here.
    const Vector3 asked[] = {{20, 30, 40}, {20, 30, 40}, {20, 30, 41}, {20, 31, 41}, {21, 31, 41}, {21, 31, 41}, {0, 0, 0}};
    for (const Vector3& a : asked) {
        EXPECT_TRUE(sameRotation(Quaternion::euler(a), Quaternion::angleAxis(a.y, Vector3::up()) *
                                                           Quaternion::angleAxis(a.x, Vector3::right()) *
                                                           Quaternion::angleAxis(a.z, Vector3::forward())))
            << "euler(" << a.x << ", " << a.y << ", " << a.z << ")";
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Mixes plain angles with several turns, pitch at and close to 90 degrees, and pitch beyond
    // it, where the angles returned cannot equal the ones given.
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
        // Each angle is reported in 0 up to but not including 360, so -10 has to appear as 350.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
        // Pitch stays within 90 degrees of level, which after wrapping means 0 to 90 or 270 to
        // 360.
        EXPECT_TRUE(out.x <= 90.0f || out.x >= 270.0f);
        // Only the rotation has to survive the round trip, so the angles are turned back into a
        // quaternion before comparing.
        EXPECT_TRUE(sameRotation(Quaternion::euler(out), q, 2e-5f));
    }
}

TEST(QuaternionTest, EulerAnglesPickOneDecomposition) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // Whole turns drop out: 725 - 720 = 5 and -400 + 720 = 320. A pitch of 180 is outside the
    // reported range, so it becomes heading 180 with roll 180. In the gimbal lock rows, 30 - 40 =
    // -10 wraps to 350, and 30 + 40 gives 70.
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
        // near() knows nothing of wrapping: 359.9999 would not match an expected 0.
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
    // Forward need not have unit length. Positive pitch looks down, so (0, -1, 1) gives 45 and
    // straight up gives 270. A zero vector gives no rotation.
    const Case cases[] = {
        {"ground velocity ahead", {0, 0, 2}, {0, 0, 0}},   {"ground velocity front-right", {3, 0, 3}, {0, 45, 0}},
        {"ground velocity left", {-5, 0, 0}, {0, 270, 0}}, {"ground velocity behind", {0, 0, -1}, {0, 180, 0}},
        {"diving forward", {0, -1, 1}, {45, 0, 0}},        {"straight down", {0, -9.8f, 0}, {90, 0, 0}},
        {"straight up", {0, 4, 0}, {270, 0, 0}},           {"zero velocity", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::lookRotation(c.forward);
        EXPECT_TRUE(near(q.eulerAngles(), c.expected, 1e-3f)) << c.what;
        // The zero vector has no direction to compare with.
        if (c.forward != Vector3::zero()) {
            EXPECT_TRUE(near(q * Vector3::forward(), c.forward.normalized())) << c.what;
        }
    }
    // Up is kept as far as forward allows.
    const Quaternion tilted = Quaternion::lookRotation(Vector3::forward(), Vector3(1, 1, 0));
    // This up is already perpendicular to forward, so it must be met exactly.
    EXPECT_TRUE(near(tilted * Vector3::up(), Vector3(1, 1, 0).normalized()));
    // Forward along a custom up still gives a proper rotation.
    const Quaternion along = Quaternion::lookRotation(Vector3::right(), Vector3(3, 0, 0));
    EXPECT_TRUE(near(along * Vector3::forward(), Vector3::right()));
    // With forward and up parallel, a cross product of the two is zero; a squared length of 1
    // shows that the fallback still yields a unit quaternion.
    EXPECT_NEAR(Quaternion::dot(along, along), 1.0f, 1e-6f);
}

TEST(QuaternionTest, FromToRotation) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Covers equal directions of different length, exact opposites, and a pair just short of
    // opposite, where the turning axis is poorly defined.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{0, 0, 2}, {0, 0, 5}},  {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -3, 0}}, {{1, 1, 0}, {-1, -1.00001f, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        // Lengths are ignored by the rotation, so both sides are normalized first.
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
    // The cosine of half this angle rounds to 1 in a float, so an angle taken from the dot
    // product's arccosine alone would come out as 0.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0.01f, 0, 0)), 0.01f, 1e-5f);
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 55, 0)));
    // slerp clamps t to 1 and stops at b; the unclamped form goes on to 10 + 2 * 90 = 190 degrees.
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, 2.0f), Quaternion::euler(0, 190, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, 0.5f), Quaternion::euler(0, 55, 0)));

    // -b is the same rotation; interpolation must still take the 90 degree way, not 270.
    const Quaternion flipped(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, flipped, 0.5f), Quaternion::euler(0, 55, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, flipped, 0.5f), Quaternion::euler(0, 55, 0)));
    // Equality treats q and -q as the same rotation. The next line shows that it still tells
    // different rotations apart.
    EXPECT_EQ(flipped, b);
    EXPECT_FALSE(a == b);

    // The step is in degrees: 10 + 30 = 40. A step larger than the remaining 90 ends at b without
    // overshooting.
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
    // Has length 2, so the inverse must divide by the squared length, 4. A bare conjugate would
    // leave the product four times too large.
    const Quaternion doubled(a.x * 2, a.y * 2, a.z * 2, a.w * 2);
    EXPECT_TRUE(sameRotation(doubled * doubled.inverse(), Quaternion::identity()));
    EXPECT_TRUE(sameRotation(doubled.normalized(), a));
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

// The forms the frame inlines keep their arithmetic to the bit: each product and quotient in
// the order written, no fused steps. The references below are called through a pointer, so
// they stay out of line as the library's own once were. Results that are not a number only
// need to be one: the payload may follow either operand.
namespace reference {
// Lengths below 1e-10 give identity instead of a division by almost nothing. A NaN length fails
// that comparison and carries on into the quotients.
Quaternion normalized(const Quaternion& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 1e-10f) return Quaternion::identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
// The cutoff differs from normalized(): only a squared length of exactly zero gives identity.
// Components near 1e-12 are still divided here, while ones near 1e-38 underflow to zero when
// squared.
Quaternion inverse(const Quaternion& q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n == 0.0f) return Quaternion::identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}
// Float addition is not associative, so the terms must stay in this left-to-right order to serve
// as a bitwise reference.
Quaternion product(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Here t is twice the cross product of the vector part and v, which avoids building a matrix. The
// formula assumes q has unit length and does not normalize it.
Vector3 rotated(const Quaternion& q, const Vector3& v) {
    const Vector3 t(2.0f * (q.y * v.z - q.z * v.y), 2.0f * (q.z * v.x - q.x * v.z), 2.0f * (q.x * v.y - q.y * v.x));
    // v + t w + u x t, summed as v + (t w) + (u x t).
    return {v.x + t.x * q.w + (q.y * t.z - q.z * t.y), v.y + t.y * q.w + (q.z * t.x - q.x * t.z),
            v.z + t.z * q.w + (q.x * t.y - q.y * t.x)};
}
}  // namespace reference

// Compares n consecutive floats by their bits, so 0 and -0 differ, while two NaNs match whatever
// their payload. Callers pass the address of x, which relies on the components being stored one
// after another in order.
bool sameFloats(const float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) {
        if (std::isnan(a[i]) && std::isnan(b[i])) continue;
        if (std::memcmp(a + i, b + i, sizeof(float)) != 0) return false;
    }
    return true;
}

TEST(QuaternionTest, InlineFormsKeepTheirBits) {
    // Being volatile, each pointer is read again at the call, so the compiler cannot assume its
    // target and inline it.
    Quaternion (*volatile normalized)(const Quaternion&) = &reference::normalized;
    Quaternion (*volatile inverse)(const Quaternion&) = &reference::inverse;
    Quaternion (*volatile product)(const Quaternion&, const Quaternion&) = &reference::product;
    Vector3 (*volatile rotated)(const Quaternion&, const Vector3&) = &reference::rotated;
    const float inf = std::numeric_limits<float>::infinity();
    // Holds 14 entries; the modulus in value() below must change along with the list.
    const float odd[] = {0.0f, -0.0f, 1e-6f, -1e-12f, 1e-20f, 1e-38f, 1e-45f, 1.0f, -1.0f, 0.5f, 3e38f, inf, -inf,
                         std::numeric_limits<float>::quiet_NaN()};
    uint32_t seed = 3;
    auto next = [&seed] {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is well defined and the same on
        // each run.
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    auto value = [&] {
        // Half of the draws take the default branch and give ordinary values from -2 to 2; a
        // remainder of 1500 gives 500 / 500 = 1. The other half is shared equally by the listed
        // odd values, raw bit patterns and tiny values up to 1e-6. Choosing per component mixes
        // the kinds within one quaternion.
        const uint32_t r = next();
        switch (r % 6) {
            case 0: return odd[(r >> 8) % 14];
            case 1: {
                // A raw pattern can be a subnormal, an infinity or a NaN; memcpy makes the float
                // without breaking aliasing rules.
                const uint32_t bits = next();
                float f;
                std::memcpy(&f, &bits, sizeof f);
                return f;
            }
            case 2: return float(int((r >> 8) % 2001) - 1000) * 1e-9f;  // tiny lengths
            default: return float(int((r >> 8) % 2001) - 1000) / 500.0f;
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const Quaternion a(value(), value(), value(), value());
        const Quaternion b(value(), value(), value(), value());
        // Kept in a variable so that results built on a normalized quaternion are checked as well
        // as those on raw input.
        const Quaternion unit = a.normalized();
        const Vector3 v(value(), value(), value());
        // Entries pair up by position with want, and the form number in a failure message is that
        // index.
        const Quaternion got[] = {a.normalized(), a.inverse(), a * b, unit * b};
        const Quaternion want[] = {normalized(a), inverse(a), product(a, b), product(normalized(a), b)};
        // ASSERT ends the test at the first mismatch, so a systematic difference does not print up
        // to 200000 failures.
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(sameFloats(&got[k].x, &want[k].x, 4)) << "case " << i << " form " << k;
        const Vector3 turned[] = {a * v, unit * v};
        // The reference normalizes a again through its own formula, so the whole chain is compared
        // and not just the final turn.
        const Vector3 wantTurned[] = {rotated(a, v), rotated(normalized(a), v)};
        for (int k = 0; k < 2; ++k)
            ASSERT_TRUE(sameFloats(&turned[k].x, &wantTurned[k].x, 3)) << "case " << i << " turn " << k;
    }
}

}  // namespace
