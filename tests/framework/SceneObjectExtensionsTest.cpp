/*
 * Tests the helpers that extend scene objects, transforms and world-wide component searches, using
 * small hierarchies built in a fresh test world. Many expectations turn on two things: whether
 * inactive objects are included, which differs between helpers, and when destruction takes effect.
 * In play mode a destroyed object remains until the next step, so tests call step before expecting
 * it gone. The component cache has its own timing, dropping dead entries by itself but taking in
 * new ones only on a scene change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/SceneComponentExtension.h"
#include "framework/SceneObjectExtensions.h"
#include "framework/TransformExtension.h"
#include "support/WorldTest.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// Deliberately not a Component, so finding it means searching an object's components for ones that
// also implement this interface.
class IDamageable {
public:
    virtual ~IDamageable() = default;
};

class Marker : public engine::Component {};
class Target : public engine::Component, public IDamageable {};

class SceneObjectExtensionsTest : public testing_support::WorldTest {
protected:
    SceneObject& child(SceneObject& parent, const char* name, bool active = true) {
        return SceneObject::create(name, parent.transform(), active);
    }
};

TEST_F(SceneObjectExtensionsTest, GetOrAddAddsOnlyWhenMissing) {
    SceneObject& o = SceneObject::create("o");
    Marker& added = SceneObjectExtensions::GetOrAddComponent<Marker>(o);
    // Called through the transform this time, it reaches the same object and returns the marker
    // already there instead of adding a second.
    EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Marker>(o.transform()), &added);
    EXPECT_EQ(o.getComponents<Marker>().size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, IsDestroyedOnceTheObjectIsGone) {
    // A Ref that never pointed at anything counts as destroyed too.
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(Ref<Marker>()));
    SceneObject& o = SceneObject::create("o");
    Ref<Marker> m = &o.addComponent<Marker>();
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(m));
    engine::Object::destroy(&o);
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(m));  // until the end of the frame
    step();
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(m));
}

TEST_F(SceneObjectExtensionsTest, LayersReachEveryDescendantInactiveOnesIncluded) {
    SceneObject& root = SceneObject::create("root");
    SceneObject& a = child(root, "a");
    // Both nested and inactive, so it would be missed by a pass over direct children or over
    // active objects only.
    SceneObject& a1 = child(a, "a1", false);
    SceneObject& b = child(root, "b");
    SceneObjectExtensions::SetLayerRecursively(root, 9);
    for (SceneObject* o : {&root, &a, &a1, &b}) EXPECT_EQ(o->layer(), 9) << o->name();
}

TEST_F(SceneObjectExtensionsTest, DestroyAllChildrenIsDeferredInPlayAndImmediateWhileAuthoring) {
    SceneObject& root = SceneObject::create("root");
    Ref<SceneObject> a = &child(root, "a");
    Ref<SceneObject> b = &child(root, "b");
    child(*a, "grandchild");
    SceneObjectExtensions::DestroyAllChildren(root);
    // In play the children are only marked, so the count stays 2 until the step removes them.
    EXPECT_EQ(root.transform().childCount(), 2);
    step();
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    // Outside play mode no step follows: the children must be gone as soon as the call returns,
    // even though the list being walked shrinks meanwhile.
    world().setPlaying(false);
    child(root, "c");
    child(root, "d");
    SceneObjectExtensions::DestroyAllChildren(root);
    EXPECT_EQ(root.transform().childCount(), 0);
}

TEST_F(SceneObjectExtensionsTest, ComponentInParentsFindsTheNearestAncestorActiveOrNot) {
    SceneObject& top = SceneObject::create("top");
    Marker& topMarker = top.addComponent<Marker>();
    // Inactive on purpose: it must still be found as the nearest ancestor of leaf, rather than
    // being skipped in favour of top.
    SceneObject& middle = child(top, "middle", false);
    Marker& middleMarker = middle.addComponent<Marker>();
    SceneObject& leaf = child(middle, "leaf");
    Marker& leafMarker = leaf.addComponent<Marker>();

    // The last argument says whether the search starts at the object itself. With true, leaf finds
    // its own marker; with false it begins at the parent, so top, having no parent, yields null.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf, true), &leafMarker);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf, false), &middleMarker);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(middle, false), &topMarker);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(top, false), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Target>(leaf, true), nullptr);
}

TEST_F(SceneObjectExtensionsTest, InterfaceSearchesSkipInactiveDescendants) {
    SceneObject& root = SceneObject::create("root");
    Target& own = root.addComponent<Target>();
    root.addComponent<Marker>();
    Target& inChild = child(root, "child").addComponent<Target>();
    // This target implements the interface but its object is inactive, so the child search must
    // leave it out.
    child(root, "hidden", false).addComponent<Target>();

    // Without "InChildren" just the object's own components are considered, and the Marker beside
    // the Target is filtered out because it lacks the interface.
    EXPECT_EQ(SceneObjectExtensions::GetInterfaces<IDamageable>(root), (std::vector<IDamageable*>{&own}));
    EXPECT_EQ(SceneObjectExtensions::GetInterfacesInChildren<IDamageable>(root),
              (std::vector<IDamageable*>{&own, &inChild}));
    EXPECT_EQ(SceneObjectExtensions::GetInterface<IDamageable>(root), &own);
    SceneObject& bare = SceneObject::create("bare");
    EXPECT_EQ(SceneObjectExtensions::GetInterface<IDamageable>(bare), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInChildren<IDamageable>(bare), nullptr);
}

TEST_F(SceneObjectExtensionsTest, FindAndCleanRemovesWhatItPassesAndStopsAtTheMatch) {
    auto even = [](int v) { return v % 2 == 0; };
    auto large = [](int v) { return v > 6; };
    // The scan runs from the back: 5 is kept, 9 is removed as large, and 4 matches and ends the
    // scan.
    std::vector<int> list{2, 7, 4, 9, 5};
    EXPECT_EQ(SceneObjectExtensions::FindAndClean(list, even, large), 4);
    EXPECT_EQ(list, (std::vector<int>{2, 7, 4, 5}));  // 7 lies before the match: untouched

    // 8 is even as well as large, yet it is removed instead of returned, so the removal test comes
    // before the match test. 3 stays, 9 is removed, and with no match the result is a default int,
    // 0.
    std::vector<int> odd{9, 3, 8};
    EXPECT_EQ(SceneObjectExtensions::FindAndClean(odd, even, large), 0);
    EXPECT_EQ(odd, (std::vector<int>{3}));
}

TEST_F(SceneObjectExtensionsTest, ListScansAndComponentTypeNames) {
    SceneObject& on = SceneObject::create("on");
    SceneObject& off = SceneObject::create("off", false);
    SceneObject& gone = SceneObject::create("gone", false);
    // The first entry refers to an object that is inactive and then destroyed, so the scan has to
    // pass over the dead reference before it reaches "off".
    std::vector<Ref<SceneObject>> list{&gone, &on, &off};
    engine::Object::destroy(&gone);
    step();
    EXPECT_EQ(SceneObjectExtensions::findInActiveObject(list), &off);
    EXPECT_EQ(SceneObjectExtensions::findInActiveObject({&on}), nullptr);

    on.addComponent<Marker>();
    const auto types = SceneObjectExtensions::getAllComponentStringType(&on);
    // The names follow the order in which components joined the object, and the transform is there
    // from creation.
    EXPECT_EQ(SceneObjectExtensions::convertStrings(types), (std::vector<std::string>{"Transform", "Marker"}));
    EXPECT_TRUE(SceneObjectExtensions::getAllComponentStringType(nullptr).empty());
}

TEST_F(SceneObjectExtensionsTest, WholeWorldSearchesIncludeInactiveObjectsAndTheCacheDropsTheDead) {
    engine::Scene& first = world().activeScene();
    Marker& a = SceneObject::create("a", false).addComponent<Marker>();
    Marker& kept = SceneObject::create("kept").addComponent<Marker>();
    // Moves this object out of the first scene's ordinary contents. The expected list below has it
    // last, after the objects of both scenes.
    world().markSurvive(kept.sceneObject());
    engine::Scene& second = world().createScene("Second");
    world().setActiveScene(second);
    Marker& b = SceneObject::create("b").addComponent<Marker>();
    (void)first;
    EXPECT_EQ(SceneComponentExtension::FindObjectsOfTypeAll<Marker>(), (std::vector<Marker*>{&a, &b, &kept}));

    const size_t before = SceneComponentExtension::AllComponents().size();
    EXPECT_EQ(before, 6u);  // three transforms, three markers
    // Takes two components away, a transform and a marker, which brings 6 down to 4. The transform
    // of "new" is not counted until changeScene refreshes the cache, giving 5.
    engine::Object::destroy(&b.sceneObject());
    SceneObject::create("new");
    step();
    EXPECT_EQ(SceneComponentExtension::AllComponents().size(), 4u);  // the dead left, the new not yet in
    SceneComponentExtension::changeScene();
    EXPECT_EQ(SceneComponentExtension::AllComponents().size(), 5u);

    engine::World::reset();  // another world starts with its own cache
    SceneObject::create("fresh");
    EXPECT_EQ(SceneComponentExtension::AllComponents().size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, TransformHelpers) {
    SceneObject& root = SceneObject::create("root");
    // The parent's offset and scale show that the new child gets local position zero and local
    // scale one, rather than values that would cancel the parent's.
    root.transform().localPosition({5, 5, 5});
    root.transform().localScale({2, 2, 2});
    SceneObject& added = TransformExtension::AddChild(root.transform(), "child");
    EXPECT_EQ(added.name(), "child");
    EXPECT_EQ(added.transform().parent(), &root.transform());
    EXPECT_EQ(added.transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(added.transform().localScale(), engine::Vector3::one());

    engine::Transform& t = added.transform();
    t.localPosition({1, 2, 3});
    // Only x and y are replaced; z keeps its 3. The three setters after it change one axis each.
    TransformExtension::setLocalPosition2D(t, {7, 8});
    EXPECT_EQ(t.localPosition(), engine::Vector3(7, 8, 3));
    TransformExtension::setLocaPosX(t, -1);
    TransformExtension::setLocaPosY(t, -2);
    TransformExtension::setLocaPosZ(t, -3);
    EXPECT_EQ(t.localPosition(), engine::Vector3(-1, -2, -3));

    t.localPosition({0, 2, 5});
    // A positive angle turns clockwise here: (0, 2) goes to (2, 0), where a counter-clockwise turn
    // would give (-2, 0). Depth is untouched.
    TransformExtension::TranposeAroundLocal2D(t, {0, 0}, 90);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-5);
    EXPECT_NEAR(t.localPosition().y, 0, 1e-5);
    EXPECT_EQ(t.localPosition().z, 5);

    SceneObject& arrow = SceneObject::create("arrow");
    struct Case {
        engine::Vector2 direction;
        int facing;
        float expectedZ;
    };
    // The facing is the angle at which the unrotated object points, and it is subtracted from the
    // direction's angle. Left is 180 - 90 = 90; down is -90 - 90 = -180, which is the same turn as
    // 180.
    for (const Case& c : {Case{{0, 1}, 90, 0}, Case{{1, 0}, 0, 0}, Case{{-1, 0}, 90, 90}, Case{{0, -1}, 90, 180}}) {
        TransformExtension::RotationDirect2D(arrow.transform(), c.direction, c.facing);
        const float z = arrow.transform().eulerAngles().z;
        // Adding 360 before the remainder brings negative angles into the range from 0 to 360, so
        // -180 and 180 compare equal.
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.expectedZ, 1e-3) << c.direction.x << "," << c.direction.y;
    }
    TransformExtension::RotationDirect2D(arrow.transform(), {-1, 0});  // default facing 90
    EXPECT_NEAR(arrow.transform().eulerAngles().z, 90, 1e-3);

    TransformExtension::RotationDirect(arrow.transform(), {1, 0, 9});  // z is ignored
    const engine::Vector3 f = arrow.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // The root has been moved and scaled but never rotated, so the local direction appears
    // unchanged in the world-space forward vector.
    TransformExtension::RotationLocalDirect(added.transform(), {0, 1, 0});
    EXPECT_NEAR(added.transform().forward().y, 1, 1e-5);
}

}  // namespace
