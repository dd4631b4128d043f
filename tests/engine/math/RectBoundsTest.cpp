/*
 * Checks the 2D Rect and the 3D Bounds against small shapes whose edges are easy to work out by
 * hand. The two follow different edge rules: a Rect leaves out its upper edges and does not
 * overlap a neighbour it only touches, while a Bounds includes its faces and does intersect one.
 * The Rect test reads one constant value throughout. The Bounds test ends by growing a single box
 * step by step, so each later expectation depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

using engine::Bounds;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::near;

namespace {

TEST(RectTest, ContainsIsHalfOpenAndOverlapsIsStrict) {
    const Rect r(1.0f, 2.0f, 4.0f, 2.0f);  // x 1..5, y 2..4
    EXPECT_EQ(r, Rect::minMaxRect(1.0f, 2.0f, 5.0f, 4.0f));
    EXPECT_EQ(r.center(), Vector2(3.0f, 3.0f));
    EXPECT_EQ(r.size(), Vector2(4.0f, 2.0f));
    EXPECT_EQ(r.position(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 4.0f);

    struct PointCase {
        Vector2 p;
        bool inside;
    };
    const PointCase points[] = {
        {{3.0f, 3.0f}, true},  {{1.0f, 2.0f}, true},   {{5.0f, 3.0f}, false},
        {{3.0f, 4.0f}, false}, {{0.99f, 3.0f}, false}, {{4.99f, 3.99f}, true},
    };
    for (const PointCase& c : points) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    // With width -2 the right edge lies at -2, left of x = 0, so no point is at once past the left
    // edge and before the right one. The rect is not flipped into a positive one first.
    EXPECT_FALSE(Rect(0.0f, 0.0f, -2.0f, 2.0f).contains(Vector2(-1.0f, 1.0f)));

    struct OverlapCase {
        Rect other;
        bool overlaps;
    };
    const OverlapCase others[] = {
        {{4.0f, 3.0f, 2.0f, 2.0f}, true},    // corner inside
        {{5.0f, 2.0f, 1.0f, 2.0f}, false},   // shares the right edge
        {{1.0f, 4.0f, 4.0f, 1.0f}, false},   // shares the top edge
        {{2.0f, 2.5f, 1.0f, 1.0f}, true},    // fully inside
        {{0.0f, 0.0f, 10.0f, 10.0f}, true},  // fully around
        {{6.0f, 2.0f, 1.0f, 1.0f}, false},
    };
    // Overlap must not depend on which rect is asked, so each case runs both ways; for the
    // surrounding rect this also covers the small one asking the large one.
    for (const OverlapCase& c : others) {
        EXPECT_EQ(r.overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
        EXPECT_EQ(c.other.overlaps(r), c.overlaps) << c.other.x << ", " << c.other.y;
    }
}

TEST(BoundsTest, ContainmentGrowthAndDistance) {
    // The second argument is half the size: extents (1, 1, 2) around y = 1 give a size of (2, 2,
    // 4) and y from 0 to 2.
    Bounds b(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 2.0f));
    EXPECT_EQ(b.size(), Vector3(2.0f, 2.0f, 4.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, 0.0f, -2.0f));
    EXPECT_EQ(b.max(), Vector3(1.0f, 2.0f, 2.0f));
    EXPECT_EQ(Bounds::fromCenterSize(b.center, b.size()), b);
    EXPECT_EQ(Bounds::fromMinMax(b.min(), b.max()), b);

    EXPECT_TRUE(b.contains(Vector3(1.0f, 2.0f, -2.0f)));  // corner counts
    EXPECT_FALSE(b.contains(Vector3(1.01f, 1.0f, 0.0f)));
    EXPECT_TRUE(b.intersects(Bounds(Vector3(2.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f))));  // touching faces
    EXPECT_FALSE(b.intersects(Bounds(Vector3(2.5f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f))));

    EXPECT_EQ(b.closestPoint(Vector3(0.5f, 1.0f, 0.0f)), Vector3(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(b.closestPoint(Vector3(4.0f, -3.0f, 0.5f)), Vector3(1.0f, 0.0f, 0.5f));
    // Measured from the closest point (1, 0, 0.5): 3 off in x, 3 in y, 0 in z, so 9 + 9 = 18. A
    // point inside gives 0.
    EXPECT_FLOAT_EQ(b.sqrDistance(Vector3(4.0f, -3.0f, 0.5f)), 18.0f);
    EXPECT_EQ(b.sqrDistance(Vector3(0.0f, 1.0f, 0.0f)), 0.0f);

    // Growth moves only the sides that fall short: here x max goes from 1 to 3, and the box below,
    // spanning y -5 to -3, lowers y min alone.
    b.encapsulate(Vector3(3.0f, 0.5f, 0.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, 0.0f, -2.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 2.0f, 2.0f));
    b.encapsulate(Bounds(Vector3(0.0f, -4.0f, 0.0f), Vector3(0.5f, 1.0f, 0.5f)));
    EXPECT_EQ(b.min(), Vector3(-1.0f, -5.0f, -2.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 2.0f, 2.0f));
    // The amount is added to the whole size, not to each side: (4, 7, 4) becomes (6, 9, 6). A
    // negative component shrinks that axis.
    b.expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(6.0f, 9.0f, 6.0f));
    b.expand(Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(b.size(), Vector3(6.0f, 8.0f, 6.0f));
}

}  // namespace
