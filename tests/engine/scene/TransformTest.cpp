#include <gtest/gtest.h>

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

}  // namespace
