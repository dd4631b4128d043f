// A place read without the matrix is the one the matrix gives, to the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformPlace.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class TransformPlaceTest : public testing_support::WorldTest {};

// Compares bytes, because float equality would miss what the cases look for: 0.0f == -0.0f is true
// though the signs differ, and a NaN is unequal to itself even when both sides hold the same bits.
bool sameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

TEST_F(TransformPlaceTest, GivesWhatThePositionGives) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        Vector3 at;
        Quaternion turn;
        Vector3 scale;
    };
    const Quaternion turned = Quaternion::euler(10, 250, -30);
    // Even at the top level the result can differ from the position set. Applying the matrix to
    // the origin adds products with zero, so -0.0f plus 0.0f gives 0.0f, and an infinite scale
    // times zero gives NaN.
    const std::vector<Case> cases = {
        {"on the ground", {1.5f, 0, -3.25f}, turned, Vector3::one()},
        {"negative zeros", {-0.0f, -0.0f, -0.0f}, turned, Vector3::one()},
        {"negative zero beside others", {2, -0.0f, 7}, Quaternion::identity(), {2, 3, 4}},
        {"far out and tiny", {1e30f, -1e-40f, 4e-3f}, turned, {1e-20f, 1, 1}},
        {"an endless scale", {1, 2, 3}, turned, {inf, 1, 1}},
        {"a scale not a number", {1, 2, 3}, turned, {1, nan, 1}},
        {"a huge scale", {1, 2, 3}, turned, {3e38f, 1, 1}},
        {"an endless place", {inf, 2, -inf}, turned, Vector3::one()},
        {"a place not a number", {nan, 2, 3}, turned, Vector3::one()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = SceneObject::create(c.name).transform();
        t.localRotation(c.turn);
        t.localScale(c.scale);
        t.localPosition(c.at);
        // Read first without the matrix, then with it worked out.
        const Vector3 fast = placeOf(t);
        EXPECT_TRUE(sameBits(fast, t.position()));
        // The check above has already called position(), so here placeOf meets a transform whose
        // world values are worked out, whichever argument is evaluated first.
        EXPECT_TRUE(sameBits(placeOf(t), t.position()));
    }
    // Under a parent the place goes through the parent's matrix.
    Transform& parent = SceneObject::create("parent").transform();
    parent.localPosition({3, 0, 1});
    parent.localRotation(turned);
    Transform& child = SceneObject::create("child").transform();
    // With false the local values are kept and the world place changes, so the parent's turn and
    // offset apply to the local position set next.
    child.setParent(&parent, false);
    child.localPosition({0.5f, 0, 2});
    EXPECT_TRUE(sameBits(placeOf(child), child.position()));
}

}  // namespace
