/*
 * Checks three single-instance base classes through small subclasses, and how each fills, keeps
 * and loses its slot. Instance() may search the loaded scene when the slot holds nothing alive,
 * while InstanceRaw() shows the slot as it is, so comparing the two tells whether a lookup took
 * place. The persistent kind also creates an object when the search finds none, and moves its
 * holder to the persistent scene. Several cases build objects inactive and activate the root
 * later, which fixes the order of the creation steps. Destruction is deferred, so step() has to
 * run before a removal can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/PersistentSingleton.h"
#include "framework/Singleton.h"
#include "framework/SingletonStillDestroy.h"
#include "SceneLoad.h"
#include "support/WorldTest.h"

using engine::Ref;
using engine::SceneObject;

namespace {

class SceneManager : public Singleton<SceneManager> {};

// Shows the pattern a persistent subclass follows: claim first, then start up only if the claim
// succeeded. Code placed before the claim would also run on a duplicate that is about to be
// destroyed.
class RunManager : public PersistentSingleton<RunManager> {
public:
    // Static, so it counts across all instances and tests. SetUp() resets it, otherwise a count
    // from an earlier test would leak into the next.
    inline static int startUps = 0;
    bool kept = false;
    void onCreate() override {
        kept = claimInstance();
        if (!kept) return;
        ++startUps;  // stands for loading the save and attaching listeners
    }
};

class Tracker : public SingletonStillDestroy<Tracker> {};

// Asks for an instance from its own creation step, before later components were created.
class EarlyCaller : public engine::Component {
public:
    // Must be set before the object becomes active, because onCreate() calls it unconditionally
    // and an empty std::function throws.
    std::function<void()> call;
    void onCreate() override { call(); }
};

class SingletonTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RunManager::startUps = 0;
    }
    size_t objectsIn(engine::Scene& s) { return s.rootCount(); }
};

TEST_F(SingletonTest, TheComponentCreatedLastIsTheInstanceAndADuplicateIsReported) {
    SceneObject& first = SceneObject::create("first");
    auto& a = first.addComponent<SceneManager>();
    EXPECT_EQ(SceneManager::Instance().get(), &a);
    EXPECT_TRUE(log().lines().empty());

    auto& b = SceneObject::create("second").addComponent<SceneManager>();
    EXPECT_EQ(SceneManager::Instance().get(), &b);
    EXPECT_EQ(SceneManager::InstanceRaw().get(), &b);
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 1u);
    // Destruction would be deferred, so a frame is run first; only then does the flag show that
    // the duplicate caused no delayed removal.
    step();
    EXPECT_FALSE(first.destroyRequested());  // the earlier one keeps working
}

TEST_F(SingletonTest, WithNoneLoadedInstanceIsAbsentOnEveryCallAndNothingIsCreated) {
    engine::Scene& scene = world().activeScene();
    // Repeated calls show that a failed lookup leaves nothing behind that would change the next
    // answer.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(SceneManager::Instance());
    EXPECT_EQ(objectsIn(scene), 0u);
    EXPECT_EQ(objectsIn(world().persistentScene()), 0u);
}

TEST_F(SingletonTest, ALookupBeforeTheCreationStepFindsTheComponentAndItsStepChangesNothing) {
    // The root starts inactive, so adding components runs no creation steps. setActive(true) then
    // runs the root's own step first, at which point the manager on the child exists but has not
    // claimed the slot.
    SceneObject& root = SceneObject::create("root", false);
    Ref<SceneManager> seen;
    root.addComponent<EarlyCaller>().call = [&] { seen = SceneManager::Instance(); };
    auto& manager = SceneObject::create("manager", root.transform()).addComponent<SceneManager>();
    root.setActive(true);
    EXPECT_EQ(seen.get(), &manager);
    EXPECT_EQ(SceneManager::InstanceRaw().get(), &manager);
    EXPECT_TRUE(log().lines().empty());  // the same component, not a duplicate
}

TEST_F(SingletonTest, AfterItsSceneUnloadsTheStaleSlotReadsAbsentAndTheNextSceneIsLookedUp) {
    SceneObject::create("old").addComponent<SceneManager>();
    ASSERT_TRUE(SceneManager::Instance());
    loadSceneSingle("Next");
    EXPECT_FALSE(SceneManager::InstanceRaw());
    EXPECT_TRUE(SceneManager::InstanceRaw().wasSet());  // stale, not cleared
    EXPECT_FALSE(SceneManager::Instance());

    // A component added while not playing skips its creation step; the lookup still finds it.
    world().setPlaying(false);
    auto& next = SceneObject::create("new").addComponent<SceneManager>();
    // The raw slot is still stale here, since no creation step has filled it. The Instance() call
    // that follows searches and finds the new component.
    EXPECT_FALSE(SceneManager::InstanceRaw());
    EXPECT_EQ(SceneManager::Instance().get(), &next);
}

TEST_F(SingletonTest, PersistentInstanceWithNothingLoadedCreatesOneUnnamedObjectThatSurvivesALoad) {
    Ref<RunManager> made = RunManager::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sceneObject().name(), SceneObject::DefaultName);
    EXPECT_TRUE(made->_enabled);
    // The second call returns the object made by the first, so the persistent scene still has one
    // root and the start-up count stays at 1.
    EXPECT_EQ(RunManager::Instance(), made);
    EXPECT_EQ(objectsIn(world().persistentScene()), 1u);
    EXPECT_EQ(RunManager::startUps, 1);

    loadSceneSingle("Next");
    step();
    EXPECT_EQ(RunManager::InstanceRaw().get(), made.get());
    EXPECT_EQ(RunManager::Instance(), made);
    EXPECT_EQ(objectsIn(world().persistentScene()), 1u);
}

TEST_F(SingletonTest, ALaterCopyDestroysItsOwnObjectAndSkipsTheSubclassStartUp) {
    auto& first = SceneObject::create("first").addComponent<RunManager>();
    EXPECT_TRUE(first.kept);
    EXPECT_EQ(first.sceneObject().scene(), &world().persistentScene());

    engine::Scene& next = loadSceneSingle("Next");
    SceneObject& copyObject = SceneObject::create("copy");
    copyObject.addComponent<SceneManager>();  // a neighbour on the same object goes too
    // Taken before the duplicate is added, as a Ref can still be tested once the object is gone,
    // while copyObject would then dangle.
    Ref<SceneObject> copy = &copyObject;
    auto& duplicate = copyObject.addComponent<RunManager>();
    EXPECT_FALSE(duplicate.kept);
    // _enabled marks an instance that made its claim. It is true on the kept one and stays false
    // on a duplicate.
    EXPECT_FALSE(duplicate._enabled);
    EXPECT_EQ(RunManager::startUps, 1);
    EXPECT_TRUE(copy);  // destruction is deferred to the end of the frame
    step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(objectsIn(next), 0u);
    EXPECT_EQ(RunManager::Instance().get(), &first);
}

// The registry case: a lookup reaches the component before its creation step. It is kept
// and survives the next load like any first instance.
TEST_F(SingletonTest, PersistentInstanceFoundByLookupBeforeItsCreationStepStillSurvivesALoad) {
    // The lookup fills the slot before the manager's own creation step. That step must then
    // recognise itself in the slot; if it took any filled slot for a duplicate, it would destroy
    // the only manager.
    SceneObject& root = SceneObject::create("root", false);
    Ref<RunManager> seen;
    root.addComponent<EarlyCaller>().call = [&] { seen = RunManager::Instance(); };
    auto& manager = SceneObject::create("manager", root.transform()).addComponent<RunManager>();
    root.setActive(true);
    ASSERT_EQ(seen.get(), &manager);
    EXPECT_TRUE(manager.kept);
    EXPECT_TRUE(manager._enabled);
    EXPECT_EQ(RunManager::startUps, 1);

    loadSceneSingle("Next");
    step();
    ASSERT_TRUE(seen);
    EXPECT_EQ(RunManager::Instance(), seen);
}

// A scene activates its roots in order; an earlier root asking first finds the manager the
// scene configured on a later one, which then stays the instance.
TEST_F(SingletonTest, APersistentLookupSeesEveryRootOfTheSceneBeingBuilt) {
    Ref<RunManager> seen;
    engine::SceneManager& scenes = engine::SceneManager::current();
    scenes.addBuilder("Home", [&](engine::SceneBuild& build) {
        // The call runs inside loadScene(), while seen is still in scope. Had the lookup missed
        // the later root, it would have created an unnamed object, and GameManager would have
        // removed itself as the duplicate.
        build.root("Early").addComponent<EarlyCaller>().call = [&] { seen = RunManager::Instance(); };
        build.root("GameManager").addComponent<RunManager>();
    });
    engine::Scene* home = scenes.loadScene("Home");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->sceneObject().name(), "GameManager");
    EXPECT_TRUE(seen->kept);
    EXPECT_EQ(RunManager::startUps, 1);
    step();
    EXPECT_TRUE(seen);
    EXPECT_EQ(RunManager::Instance(), seen);
    EXPECT_FALSE(log().containsSubstring("removes its object"));
}

TEST_F(SingletonTest, ADuplicateThatRemovesItselfSaysSo) {
    SceneObject::create("First").addComponent<RunManager>();
    SceneObject::create("Copy").addComponent<RunManager>();
    EXPECT_TRUE(log().containsSubstring("a second RunManager on \"Copy\" removes its object; \"First\" stays"));
}

TEST_F(SingletonTest, PersistentCreationStepDoesNothingOutsidePlay) {
    world().setPlaying(false);
    auto& a = SceneObject::create("a").addComponent<RunManager>();
    auto& b = SceneObject::create("b").addComponent<RunManager>();
    // Outside play claimInstance() returns true without claiming anything, so both copies pass the
    // guard. A subclass therefore still runs the code after the guard, although _enabled stays
    // false and the slot stays empty.
    EXPECT_TRUE(a.kept && b.kept);
    EXPECT_FALSE(a._enabled);
    EXPECT_FALSE(RunManager::InstanceRaw());
    EXPECT_EQ(objectsIn(world().persistentScene()), 0u);
}

TEST_F(SingletonTest, StillDestroyTakesTheLastCreatedAndClearsOnAnyDestruction) {
    world().setPlaying(false);  // also outside play
    auto& a = SceneObject::create("a").addComponent<Tracker>();
    world().setPlaying(true);
    EXPECT_EQ(Tracker::Instance().get(), &a);
    auto& b = SceneObject::create("b").addComponent<Tracker>();
    EXPECT_EQ(Tracker::Instance().get(), &b);

    // The slot holds b, yet destroying a empties it. As b is still alive and Instance() reads
    // absent, this kind does not search the scene. wasSet() being false shows the slot was
    // cleared, not left stale as with Singleton.
    engine::Object::destroy(&a);  // not the instance, still clears the slot
    step();
    EXPECT_FALSE(Tracker::Instance());
    EXPECT_FALSE(Tracker::Instance().wasSet());
}

}  // namespace
