/*
 * Checks small helpers for vectors, colours, layer masks, interpolation, parabolas, grid positions
 * and strings against worked values, many of them in tables. Computed coordinates are compared
 * within a tolerance, with expectNear doing so for each component of a vector. The tests on
 * TimeExtensionTest use the world fixture for its device clock, scene objects and log, while the
 * others run without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "framework/ColorExtension.h"
#include "framework/Layers.h"
#include "framework/MathExtends.h"
#include "framework/Pos.h"
#include "framework/SceneObjectUltis.h"
#include "framework/StringExtension.h"
#include "framework/TimeExtension.h"
#include "framework/Vector2Ultis.h"
#include "framework/VectorExtension.h"
#include "support/WorldTest.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Compares the components separately, so a failure shows which axis is off. The tolerance leaves
// room for float rounding at the sizes used here.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorExtension, CompassAnglesAndRotations) {
    struct Case {
        Vector2 v;
        float degrees;
    };
    // Angles are measured clockwise from +y and stay within one positive turn: (1, 0) is 90, and
    // (-1, 1) is 315 rather than -45.
    for (const Case& c : {Case{{0, 1}, 0}, Case{{1, 0}, 90}, Case{{0, -1}, 180}, Case{{-1, 0}, 270}, Case{{1, 1}, 45},
                          Case{{-1, 1}, 315}})
        EXPECT_NEAR(VectorExtension::Angle(c.v), c.degrees, 1e-4) << c.v.x << "," << c.v.y;

    const Vector2 turned = VectorExtension::Rotate({1, 0}, 90);  // counter-clockwise
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);

    // The centre is (1, 1) and the radius 2, so 0 degrees gives (1, 1 + 2) and 90 degrees gives (1
    // + 2, 1). The first argument, (9, 9), leaves no trace in the result. The turning sense is the
    // opposite of Rotate's.
    const Vector2 north = VectorExtension::Rotate2DAround({9, 9}, {1, 1}, 2, 0);  // clockwise from +y
    const Vector2 east = VectorExtension::Rotate2DAround({9, 9}, {1, 1}, 2, 90);
    EXPECT_NEAR(north.x, 1, 1e-6);
    EXPECT_NEAR(north.y, 3, 1e-6);
    EXPECT_NEAR(east.x, 3, 1e-6);
    EXPECT_NEAR(east.y, 1, 1e-6);

    // Replaces x and y and keeps the z of the first vector.
    EXPECT_EQ(VectorExtension::insert({1, 2, 3}, {7, 8}), Vector3(7, 8, 3));
}

TEST(VectorExtension, GridPositionsAndDestinations) {
    constexpr int Max = std::numeric_limits<int>::max();
    // Fractions are cut towards zero, so -1.9 gives -1 where rounding down would give -2.
    EXPECT_EQ(VectorExtension::ConvetPos({1.9f, -1.9f}), Pos(1, -1));
    // Converting a float outside the int range is undefined in C++, so such values have to be held
    // at the limits first. NaN, which has no nearest limit, becomes 0.
    EXPECT_EQ(VectorExtension::ConvetPos({1e20f, -1e20f}), Pos(Max, std::numeric_limits<int>::min()));
    EXPECT_EQ(VectorExtension::ConvetPos({std::nanf(""), 2}), Pos(0, 2));

    // The direction (3, 4, 0) has length 5 and is scaled to 10, which gives (6, 8, 0). The result
    // may lie beyond the second point, as it does here, or short of it.
    expectNear(VectorExtension::changeDestinationByDirection({0, 0, 0}, {3, 4, 0}, 10), {6, 8, 0});
    expectNear(VectorExtension::changeDestinationByDirection({1, 1, 1}, {1, 1, 2}, 0.5f), {1, 1, 1.5f});
    // With equal points the direction has length zero and cannot be normalised, so the start is
    // returned as it is.
    EXPECT_EQ(VectorExtension::changeDestinationByDirection({2, 3, 4}, {2, 3, 4}, 5), Vector3(2, 3, 4));  // no NaN
}

TEST(ColorExtension, ChannelHelpers) {
    const engine::Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(ColorExtension::setAlpha(c, 0.9f), engine::Color(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_EQ(ColorExtension::converFloatToColorA(0.5f), engine::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(ColorExtension::convertColortoVector3(c), Vector3(0.1f, 0.2f, 0.3f));
    // The three colour channels come from the vector and the alpha of 0.4 from the original
    // colour.
    EXPECT_EQ(ColorExtension::coppyFromVector3(c, {1, 0, 1}), engine::Color(1, 0, 1, 0.4f));
}

TEST(Layers, BitOfTheLayerModuloThirtyTwo) {
    // As a signed int, the mask with only its top bit set is the smallest int.
    constexpr int Bit31 = std::numeric_limits<int>::min();
    struct Case {
        int layer, mask;
        bool inside;
    };
    // The layer wraps round: 32 and -32 mean bit 0, and -1 means bit 31. A plain shift by such
    // amounts is undefined in C++. A mask of -1 has all bits set and so contains layer 8.
    for (const Case& c : {Case{0, 1, true}, Case{3, 8, true}, Case{3, 4, false}, Case{31, Bit31, true},
                          Case{32, 1, true}, Case{-1, Bit31, true}, Case{-32, 1, true}, Case{5, 0, false},
                          Case{8, -1, true}})
        EXPECT_EQ(Layers::LayerInLayerMask(c.layer, c.mask), c.inside) << c.layer << " in " << c.mask;
}

TEST(MathExtends, InterpolationAndRanges) {
    EXPECT_FLOAT_EQ(MathExtends::LerpWithOutClamp(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(MathExtends::LerpWithOutClamp(0, 10, -0.5f), -5);
    struct Inverse {
        float a, b, v, expected;
    };
    // The fraction is (v - a) / (b - a), also for falling ranges: from 10 to 0, the value 12 gives
    // 2 / -10 = -0.2. A range without width, such as 3 to 3, would divide by zero and gives 1
    // instead.
    for (const Inverse& c : {Inverse{0, 10, 5, 0.5f}, Inverse{10, 0, 5, 0.5f}, Inverse{10, 0, 0, 1},
                             Inverse{10, 0, 12, -0.2f}, Inverse{0, 10, 15, 1.5f}, Inverse{3, 3, 7, 1}})
        EXPECT_FLOAT_EQ(MathExtends::InverseLerpWithOutClamp(c.a, c.b, c.v), c.expected) << c.a << ".." << c.b;

    // The limits come as maximum, then minimum, the reverse of the order in std::clamp. Swapping
    // them raises no error, it just gives another result.
    EXPECT_EQ(MathExtends::Clamp(5, 10, 0), 5);
    EXPECT_EQ(MathExtends::Clamp(15, 10, 0), 10);
    EXPECT_EQ(MathExtends::Clamp(-1, 10, 0), 0);
    EXPECT_EQ(MathExtends::Clamp(5, 0, 10), 10);  // max below min: min wins
    EXPECT_EQ(MathExtends::Clamp(2.5, 2.0, 1.0), 2.0);

    // In these cases the result holds those of the last two numbers that lie between the first
    // two, ends included and in the order given: 5 but not 15, both 10 and 0, neither 2 nor -1.
    EXPECT_EQ(MathExtends::intersectLine(0, 10, 5, 15), std::vector<float>{5});
    EXPECT_EQ(MathExtends::intersectLine(10, 0, 10, 0), (std::vector<float>{10, 0}));
    EXPECT_TRUE(MathExtends::intersectLine(0, 1, 2, -1).empty());
}

TEST(MathExtends, ParabolaRisesAtTheMiddleAndMeetsBothEnds) {
    const Vector3 start(0, 0, 0), end(10, 0, 0);
    expectNear(MathExtends::paraboldDraw(start, end, 2, 0), start);
    expectNear(MathExtends::paraboldDraw(start, end, 2, 1), end);
    expectNear(MathExtends::paraboldDraw(start, end, 2, 0.5f), {5, 2, 0});
    // The height at t is 4 * h * t * (1 - t), so at a quarter of the way it is 4 * 2 * 0.25 * 0.75
    // = 1.5.
    expectNear(Vector2Ultis::SampleParabola(start, end, 2, 0.25f), {2.5f, 1.5f, 0});

    // Sloped paths bulge perpendicular to the path, on the upper side, uphill or downhill.
    for (auto [from, to] : {std::pair{Vector3(0, 0, 0), Vector3(10, 5, 0)}, std::pair{Vector3(10, 5, 0), Vector3(0, 0, 0)}}) {
        // At t = 0.5 the straight path is at its midpoint, so what remains after subtracting it is
        // the bulge alone. Its length must be the height, its dot product with the path zero, and
        // its y positive. The second pair runs the same path backwards, which would turn a
        // perpendicular taken from the direction alone to the lower side.
        const Vector3 middle = (from + to) * 0.5f;
        const Vector3 top = MathExtends::paraboldDraw(from, to, 2, 0.5f);
        const Vector3 offset = top - middle;
        EXPECT_NEAR(offset.magnitude(), 2, 1e-4);
        EXPECT_NEAR(Vector3::dot(offset, to - from), 0, 1e-3);
        EXPECT_GT(offset.y, 0);
        expectNear(MathExtends::paraboldDraw(from, to, 2, 1), to);
    }
}

TEST(Vector2Ultis, ParabolaLengthCountsTheWholeArc) {
    // Without height the arc is the straight line, so the length is the plain distance.
    EXPECT_NEAR(Vector2Ultis::ParabolLength({0, 0, 0}, {10, 0, 0}, 0), 10, 1e-4);
    const float arc = Vector2Ultis::ParabolLength({0, 0, 0}, {10, 0, 0}, 2);
    // The bounds leave room for a sum of short chords, which falls slightly below the true length,
    // but not for a missing stretch of 0.1 or more.
    EXPECT_GT(arc, 10.9f);  // the arc of a 2-high, 10-wide parabola is about 10.99
    EXPECT_LT(arc, 11.0f);
}

TEST(Pos, ValueRecord) {
    EXPECT_EQ(Pos(1, 2) + Pos(3, 4), Pos(4, 6));
    EXPECT_EQ(Pos(1, 2) - Pos(3, 4), Pos(-2, -2));
    EXPECT_EQ(Pos(1, 2) * 3, Pos(3, 6));
    EXPECT_EQ(3 * Pos(1, 2), Pos(3, 6));
    EXPECT_EQ(Pos::Zero, Pos(0, 0));
    EXPECT_EQ(Pos::None, Pos(-1, -1));
    EXPECT_NE(Pos(1, 2), Pos(2, 1));
    EXPECT_EQ(Pos(2, -3).vec2(), Vector2(2, -3));

    // Relies on both the hash and the equality of Pos; 5 times 7 distinct positions must give 35
    // entries.
    std::unordered_set<Pos> board;
    // The grid holds mirrored pairs such as (1, 2) and (2, 1), so a hash that merely added the
    // coordinates would give fewer distinct values.
    std::set<size_t> hashes;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y) {
            board.insert({x, y});
            hashes.insert(std::hash<Pos>()({x, y}));
        }
    EXPECT_EQ(board.size(), 35u);
    EXPECT_EQ(hashes.size(), 35u);  // a real hash, not a constant
}

TEST(StringExtension, ReplaceStringBetween) {
    struct Case {
        const char *main, *a, *b, *replacement, *expected;
    };
    // The markers stay and the text between them is replaced by position, not by value: the x
    // after the brackets and the a after the closing tag are left alone.
    for (const Case& c : {Case{"[x] and x", "[", "]", "y", "[y] and y"},
                          Case{"<old>a</old> a", "<old>", "</old>", "bb", "<old>bb</old> bb"},
                          // missing markers, wrong order or nothing between: unchanged
                          Case{"no markers", "[", "]", "y", "no markers"}, Case{"only [start", "[", "]", "y", "only [start"},
                          Case{"]x[", "[", "]", "y", "]x["}, Case{"[]x", "[", "]", "y", "[]x"}})
        EXPECT_EQ(StringExtension::ReplaceStringBetween(c.main, c.a, c.b, c.replacement), c.expected) << c.main;
}

class TimeExtensionTest : public testing_support::WorldTest {};

TEST_F(TimeExtensionTest, UnixTimeReadsInTheDevicesLocalTime) {
    // 86401.5 seconds after the epoch is 2 January 1970, 00:00:01.5 in UTC, and the offset of
    // seven hours moves it to 07:00:01.500.
    deviceClock().setUtcOffset(engine::TimeSpan(7, 0, 0));
    const engine::DateTime local = TimeExtension::UnixTimeStampToDateTime(86400 + 1.5);
    EXPECT_EQ(local, engine::DateTime(1970, 1, 2, 7, 0, 1, 500, engine::DateTimeKind::Local));
    // Checked separately, so the test does not depend on whether equality of two times takes the
    // kind into account.
    EXPECT_EQ(local.kind(), engine::DateTimeKind::Local);
    EXPECT_TRUE(SceneObjectUltis::IsEditor());
}

TEST_F(TimeExtensionTest, NetTimeLogsItsRequestAndAnswersWithAnErrorWithoutANetwork) {
    // A routine needs a component to run on, so a bare one serves as host.
    engine::Component& host = engine::SceneObject::create("host").addComponent<engine::Component>();
    std::vector<std::string> answers;
    host.startRoutine(TimeExtension::GetNetTime(
        [&](const std::string& result, const std::string& error) { answers.push_back(result + "|" + error); }));
    // The answer is already there when startRoutine returns; no step of the world is needed. This
    // also checks that the callback ran exactly once.
    ASSERT_EQ(answers.size(), 1u);
    // Result and error are joined with a bar, so a bar in first place means that the result was
    // empty. The bar also keeps front() valid when both texts are empty.
    EXPECT_EQ(answers[0].front(), '|');  // an empty result
    EXPECT_GT(answers[0].size(), 1u);     // and an error text
    EXPECT_TRUE(log().contains("GetNetTime: http://localhost/TimeAPI/GetCurrentTime"));
}

}  // namespace
