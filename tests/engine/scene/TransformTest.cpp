#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::WorldTest {};

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, ParentingKeepsOrResetsWorldPlacement) {
    Transform& parent = SceneObject::create("p").transform();
    parent.position(Vector3(1, 2, 3));
    parent.rotation(Quaternion::euler(0, 90, 0));
    parent.localScale(Vector3(2, 2, 2));

    Transform& kept = SceneObject::create("kept").transform();
    kept.position(Vector3(5, 0, 0));
    kept.setParent(&parent, true);
    expectNear(kept.position(), Vector3(5, 0, 0));
    expectNear(kept.lossyScale(), Vector3(1, 1, 1));

    Transform& local = SceneObject::create("local").transform();
    local.localPosition(Vector3(0, 0, 1));
    local.setParent(&parent, false);
    // One unit forward of a parent turned right and scaled twice lands two units right of it.
    expectNear(local.position(), Vector3(3, 2, 3));
    expectNear(parent.inverseTransformPoint(local.position()), Vector3(0, 0, 1));
    expectNear(parent.transformDirection(Vector3::forward()), Vector3::right());
    expectNear(parent.inverseTransformVector(Vector3(2, 0, 0)), Vector3(0, 0, 1));

    parent.position(Vector3(0, 0, 0));  // children follow their parent
    expectNear(local.position(), Vector3(2, 0, 0));

    local.setParent(nullptr, true);
    expectNear(local.position(), Vector3(2, 0, 0));
    EXPECT_EQ(local.parent(), nullptr);
}

// World values are kept between reads; after any change down the chain they must be exactly
// what a chain never read before works out from the same local values.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThemToTheBit) {
    Transform& root = SceneObject::create("root").transform();
    Transform& mid = SceneObject::create("mid", root).transform();
    Transform& leaf = SceneObject::create("leaf", mid).transform();
    root.localPosition(Vector3(1, 2, 3));
    mid.localPosition(Vector3(0, 0, 2));
    mid.localRotation(Quaternion::euler(0, 30, 0));
    leaf.localPosition(Vector3(0.5f, 0, 1));
    leaf.localRotation(Quaternion::euler(10, 0, 0));

    const auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Worked out from the local values alone, in the order a fresh chain would.
    const auto expectFresh = [&](const std::string& what) {
        const auto local = [](const Transform& t) { return Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale()); };
        const Matrix4x4 midWorld = local(root) * local(mid);
        const Matrix4x4 leafWorld = midWorld * local(leaf);
        const Quaternion midTurn = (root.localRotation() * mid.localRotation()).normalized();
        const Quaternion leafTurn = (midTurn * leaf.localRotation()).normalized();
        EXPECT_TRUE(sameBits(leaf.localToWorldMatrix(), leafWorld)) << what;
        EXPECT_TRUE(sameBits(leaf.position(), leafWorld.multiplyPoint3x4(Vector3::zero()))) << what;
        EXPECT_TRUE(sameBits(leaf.rotation(), leafTurn)) << what;
        EXPECT_TRUE(sameBits(mid.position(), midWorld.multiplyPoint3x4(Vector3::zero()))) << what;
        EXPECT_TRUE(sameBits(mid.rotation(), midTurn)) << what;
    };
    struct Row {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Row> rows = {
        {"nothing changed", [] {}},
        {"the root moves", [&] { root.position(Vector3(-4, 0, 7)); }},
        {"the root turns", [&] { root.rotation(Quaternion::euler(0, 90, 0)); }},
        {"the root scales", [&] { root.localScale(Vector3(2, 1, 3)); }},
        {"the middle moves, then the leaf is set to what it holds",
         [&] {
             mid.localPosition(Vector3(3, 0, 0));
             leaf.localPosition(leaf.localPosition());
             leaf.localRotation(leaf.localRotation());
         }},
        {"the middle is set to what it holds", [&] { mid.position(mid.position()); }},
        {"the leaf turns", [&] { leaf.rotation(Quaternion::euler(0, -45, 0)); }},
        {"the leaf moves back and forth", [&] {
             const Vector3 at = leaf.localPosition();
             leaf.localPosition(at + Vector3(1, 0, 0));
             leaf.localPosition(at);
         }},
    };
    for (const Row& row : rows) {
        expectFresh(std::string("before: ") + row.what);  // every kept value read, so kept
        row.change();
        expectFresh(row.what);
    }

    // A set of an equal but different value is still a set.
    leaf.localPosition(Vector3(0, 0, 0));
    leaf.localPosition(Vector3(-0.0f, 0, 0));
    EXPECT_TRUE(std::signbit(leaf.localPosition().x));
}

// Rotations set are held normalised and the world one is the normalised product, exactly as
// Quaternion works them out, for any length given (none at all is no turn).
TEST_F(TransformTest, HeldAndWorldRotationsAreQuaternionsOwnToTheBit) {
    Transform& parent = SceneObject::create("parent").transform();
    Transform& child = SceneObject::create("child", parent).transform();
    const auto sameBits = [](const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::vector<Quaternion> given = {{0, 0, 0, 0}, {0, 0, 0, 1e-12f}, {-0.0f, 0, -0.0f, 1}, {0, 1, 0, 0}, {3, -4, 12, 0.5f}};
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    };
    for (int k = 0; k < 300; ++k) given.emplace_back(next() * 3, next(), next() * 0.5f, next() * 2);
    for (size_t k = 0; k + 1 < given.size(); ++k) {
        const Quaternion& up = given[k];
        const Quaternion& own = given[k + 1];
        parent.localRotation(up);
        child.localRotation(own);
        ASSERT_TRUE(sameBits(parent.localRotation(), up.normalized())) << k;
        ASSERT_TRUE(sameBits(child.localRotation(), own.normalized())) << k;
        ASSERT_TRUE(sameBits(child.rotation(), (parent.rotation() * child.localRotation()).normalized())) << k;
    }
}

TEST_F(TransformTest, ChildrenKeepOrderAndSiblingMoves) {
    Transform& root = SceneObject::create("root").transform();
    Transform& a = SceneObject::create("a", root).transform();
    SceneObject::create("b", root);
    SceneObject::create("c", root);
    EXPECT_EQ(root.childCount(), 3);
    a.setAsLastSibling();
    EXPECT_EQ(root.child(2).sceneObject().name(), "a");
    EXPECT_EQ(a.siblingIndex(), 2);
    a.setSiblingIndex(0);
    EXPECT_EQ(root.child(0).sceneObject().name(), "a");
    EXPECT_THROW(root.child(3), IndexOutOfRange);

    // A loop in the hierarchy is refused.
    root.setParent(&a);
    EXPECT_EQ(root.parent(), nullptr);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardThePoint) {
    Transform& t = SceneObject::create("t").transform();
    t.position(Vector3(0, 0, 0));
    t.lookAt(Vector3(10, 0, 0));
    expectNear(t.forward(), Vector3::right());
    t.lookAt(Vector3(0, 0, 0));  // looking at its own position changes nothing
    expectNear(t.forward(), Vector3::right());
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentRunsDisableHooks) {
    struct Counter : Component {
        int enables = 0, disables = 0;
        void onEnable() override { ++enables; }
        void onDisable() override { ++disables; }
    };
    SceneObject& off = SceneObject::create("off", false);
    SceneObject& o = SceneObject::create("o");
    auto& c = o.addComponent<Counter>();
    o.transform().setParent(&off.transform());
    EXPECT_EQ(c.disables, 1);
    EXPECT_FALSE(o.activeInHierarchy());
    o.transform().setParent(nullptr);
    EXPECT_EQ(c.enables, 2);
}


// The world scale is the product of the local scales taken from the root down, bit for bit,
// at every depth (short chains and chains deeper than any fixed walk) and after a change above.
// The world position kept beside the matrix is what the matrix gives for the origin, to the
// bit, over chains of any turn and scale: negative zeros, negative and huge scales, endless
// values and ones that are not a number.
TEST_F(TransformTest, WorldPositionIsTheMatrixAppliedToTheOriginToTheBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-40f, -3e38f, 2.5f, -0.375f, inf, -inf, nan, 1e20f};
    uint32_t seed = 5;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto value = [&] { return next(3) == 0 ? odd[next(12)] : float(int(next(2001)) - 1000) / 64.0f; };
    auto vec = [&] { return Vector3(value(), value(), value()); };
    const auto sameBits = [](const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int chain = 0; chain < 300; ++chain) {
        Transform* parent = nullptr;
        for (int depth = 0; depth < 4; ++depth) {
            Transform& t = parent ? SceneObject::create("t", *parent).transform() : SceneObject::create("t").transform();
            t.localPosition(vec());
            if (next(2)) t.localRotation(next(4) ? Quaternion::euler(vec()) : Quaternion(value(), value(), value(), value()));
            if (next(2)) t.localScale(next(2) ? vec() : Vector3(-0.0f, -1, 0));
            SCOPED_TRACE("chain " + std::to_string(chain) + " depth " + std::to_string(depth));
            ASSERT_TRUE(sameBits(t.position(), t.localToWorldMatrix().multiplyPoint3x4(Vector3::zero())));
            parent = &t;
        }
    }
}

// The kept world values stop being current at every change that can move them, and not for
// reads, sets to the same bits or a change elsewhere.
TEST_F(TransformTest, WorldValuesStayCurrentUntilAPlacementChange) {
    Transform& root = SceneObject::create("root").transform();
    Transform& mid = SceneObject::create("mid", root).transform();
    Transform& leaf = SceneObject::create("leaf", mid).transform();
    Transform& other = SceneObject::create("other").transform();
    int k = 0;
    struct Row {
        const char* what;
        std::function<void()> change;
        bool above = false;  // a change up the chain, seen through the values read
    };
    const std::vector<Row> rows = {
        {"it moves", [&] { leaf.localPosition({float(++k), 0, 0}); }},
        {"it moves again, unread", [&] { leaf.localPosition({float(++k), 0, 0}); }},
        {"the middle moves", [&] { mid.localPosition({0, float(++k), 0}); }, true},
        {"the root turns", [&] { root.localRotation(Quaternion::euler(0, float(++k), 0)); }, true},
        {"the root scales", [&] { root.localScale({2, float(++k), 2}); }, true},
        {"it turns", [&] { leaf.rotation(Quaternion::euler(float(++k), 0, 0)); }},
        {"it scales", [&] { leaf.localScale({1, float(++k), 1}); }},
        {"a new parent, the world place kept", [&] { leaf.setParent(&other, true); }},
        {"a new parent, the local place kept", [&] { leaf.setParent(&mid, false); }},
        {"to the top level", [&] { leaf.setParent(nullptr, false); }},
    };
    for (const bool read : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (read ? ", read before" : ""));
            if (read || row.above) {
                leaf.position();
                leaf.rotation();
                EXPECT_TRUE(leaf.worldCurrent());
            }
            row.change();
            EXPECT_FALSE(leaf.worldCurrent());
        }
        leaf.setParent(&mid, false);
    }
    leaf.position();
    leaf.rotation();
    leaf.localPosition(leaf.localPosition());
    leaf.localRotation(leaf.localRotation());
    leaf.lossyScale();
    other.localPosition({5, 5, 5});
    EXPECT_TRUE(leaf.worldCurrent());
}

TEST_F(TransformTest, LossyScaleIsTheProductFromTheRootDown) {
    const float scales[] = {1.1f, -0.7f, 3.3f, 0.9f, 1.0f / 3.0f, 2.5f, -1.3f};
    std::vector<Transform*> chain;
    Transform* parent = nullptr;
    for (int i = 0; i < 40; ++i) {
        Transform& t = SceneObject::create("t" + std::to_string(i)).transform();
        if (parent) t.setParent(parent, false);
        const float s = scales[i % 7];
        t.localScale(Vector3(s, s * 0.5f, -s));
        chain.push_back(&t);
        parent = &t;
    }
    auto expected = [&](size_t depth) {
        Vector3 s = chain[0]->localScale();
        for (size_t i = 1; i <= depth; ++i) s = Vector3::scale(s, chain[i]->localScale());
        return s;
    };
    auto same = [](const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; };
    for (size_t depth : {size_t(0), size_t(1), size_t(5), size_t(15), size_t(16), size_t(17), size_t(39)}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        EXPECT_TRUE(same(chain[depth]->lossyScale(), expected(depth)));
    }
    chain[3]->localScale(Vector3(7.1f, 0.01f, -2));
    EXPECT_TRUE(same(chain[39]->lossyScale(), expected(39)));
    EXPECT_TRUE(same(chain[2]->lossyScale(), expected(2)));
}

}  // namespace
