/*
 * Drives PoolExtension inside a test world and then checks the outcome from the other side, by
 * looking up the pool named "Common" in PoolManager and reading its items. Each test starts with
 * two captured templates and no pool, so the first spawn or preload is what brings the pool and
 * its item into being. The pool belongs to the active scene, which is why the scene-change test
 * sees it vanish and return. Spark sits on both templates and lets a test see which pool called
 * its spawn listener.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Kinds.h"
#include "engine/pool/IPoolListener.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/PoolExtension.h"
#include "SceneLoad.h"
#include "support/WorldTest.h"

using namespace engine;

namespace pool_extension_test {

class Spark : public Component, public IPoolListener {
public:
    Ref<SpawnPool> spawnedBy;
    int despawns = 0;
    void OnSpawn(SpawnPool& pool) override { spawnedBy = &pool; }
    void OnDespawn() override { ++despawns; }
};

}  // namespace pool_extension_test

ENGINE_KIND_NAMED(pool_extension_test::Spark, "PoolExtensionTest.Spark");

using pool_extension_test::Spark;

namespace {

class PoolExtensionTest : public testing_support::WorldTest {
protected:
    // The base set-up has to come first, because make creates objects in the world and steps it.
    // The 30 degree turn on the spark template lets a test tell a copied rotation from the
    // identity.
    void SetUp() override {
        WorldTest::SetUp();
        spark = make("Spark", Quaternion::euler(0, 0, 30));
        smoke = make("Smoke", Quaternion::identity());
    }
    // Captures a template from a temporary object. Destruction takes effect at the end of the
    // frame, so the step clears the source object away before the test body runs and only the
    // template is left.
    std::unique_ptr<ObjectTemplate> make(const std::string& name, const Quaternion& rotation) {
        SceneObject& o = SceneObject::create(name);
        o.addComponent<Spark>();
        o.transform().localRotation(rotation);
        auto t = ObjectTemplate::capture(o);
        Object::destroy(&o);
        step();
        return t;
    }
    // Looked up anew on every call, since the pool appears and disappears in the course of a test.
    // The result is null until the first spawn or preload.
    SpawnPool* common() { return PoolManager::current().find("Common"); }
    PoolItem* itemOf(const ObjectTemplate& t) { return common() ? common()->findItem(t) : nullptr; }

    std::unique_ptr<ObjectTemplate> spark, smoke;
};

TEST_F(PoolExtensionTest, EverySpawnGoesToTheOneSharedPoolWhateverNameIsPassed) {
    EXPECT_EQ(common(), nullptr);
    // Asking for 3 creates the item with three instances and hands one of them out, so count stays
    // 3: it covers instances in use as well as waiting ones.
    SceneObject* first = PoolExtension::SpawnFromPool(spark.get(), "ProjectilePool", 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(common(), nullptr);
    EXPECT_EQ(PoolManager::current().pools().size(), 1u);
    EXPECT_EQ(PoolManager::current().find("ProjectilePool"), nullptr);

    SpawnPool& pool = *common();
    EXPECT_EQ(pool.kind(), PoolKind::DynamicList);
    EXPECT_FALSE(pool.protection());
    EXPECT_TRUE(pool.events());
    EXPECT_FALSE(pool.survivesSceneLoads());
    // Living in the active scene without surviving loads ties the pool's lifetime to that scene.
    EXPECT_EQ(pool.sceneObject().scene(), &world().activeScene());
    ASSERT_NE(itemOf(*spark), nullptr);
    EXPECT_EQ(itemOf(*spark)->size(), 3);
    EXPECT_EQ(itemOf(*spark)->count(), 3);
    EXPECT_EQ(itemOf(*spark)->resize(), PoolResize::AlwaysExpand);
    EXPECT_EQ(itemOf(*spark)->notification(), PoolNotification::Listeners);

    // Another template and another name: a second item in the same pool.
    Ref<SpawnPool> handed;
    // The typed form returns the component on the spawned object, and the Ref argument receives
    // the pool that served the call.
    Spark* second = PoolExtension::SpawnFromPool<Spark>(smoke.get(), "VfxPool", handed, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(handed.get(), &pool);
    EXPECT_EQ(second->spawnedBy.get(), &pool);
    EXPECT_EQ(pool.items().size(), 2u);
    EXPECT_EQ(itemOf(*smoke)->size(), 2);
}

TEST_F(PoolExtensionTest, SpawnsAtTheOriginWithTheTemplateRotationUnderTheParent) {
    SceneObject& hud = SceneObject::create("Hud");
    // The parent is moved to x = 5 so that the check below can tell world from local placement: a
    // child left at local zero would report a world position of (5, 0, 0).
    hud.transform().position(Vector3(5, 0, 0));
    SceneObject* o = PoolExtension::SpawnFromPool(spark.get(), "", 1, &hud.transform());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().parent(), &hud.transform());
    EXPECT_EQ(o->transform().position(), Vector3::zero());
    EXPECT_EQ(o->transform().rotation(), spark->localRotation());
    EXPECT_TRUE(o->activeInHierarchy());
}

TEST_F(PoolExtensionTest, ItemsGrowWhenEveryInstanceIsOutAndOnlyPreloadsExpandTheirSize) {
    std::vector<SceneObject*> out;
    // The first call makes an item of size 1. The second and third find nothing waiting, so the
    // item adds an instance each time, reaching count 3.
    for (int i = 0; i < 3; ++i) out.push_back(PoolExtension::SpawnFromPool(spark.get(), "", 1));
    EXPECT_NE(out[0], out[1]);
    EXPECT_NE(out[1], out[2]);
    EXPECT_EQ(itemOf(*spark)->count(), 3);
    EXPECT_EQ(itemOf(*spark)->size(), 1);  // spawning never raises the configured size

    // A later spawn with a larger size does not grow the item either; a returned one is reused.
    common()->despawn(*out[1]);
    // out[1] is the sole waiting instance, so getting that same pointer back proves reuse, and
    // count staying at 3 proves the 10 was ignored.
    EXPECT_EQ(PoolExtension::SpawnFromPool(spark.get(), "", 10), out[1]);
    EXPECT_EQ(itemOf(*spark)->count(), 3);

    struct Case {
        int ask;
        int size;
    };
    // A preload makes the pool and the item on first use, then only grows it.
    PoolExtension::CreatOrExpandPool(smoke.get(), "", 2);
    EXPECT_EQ(itemOf(*smoke)->count(), 2);
    // The cases share one item, so their order matters: 2 grows to 5, asking for 1 leaves 5, and
    // asking for 6 adds one more. Nothing has been spawned from it, hence every instance is
    // waiting.
    for (const Case c : {Case{5, 5}, Case{1, 5}, Case{6, 6}}) {
        PoolExtension::CreatOrExpandPool(smoke.get(), "", c.ask);
        EXPECT_EQ(itemOf(*smoke)->size(), c.size) << "asked " << c.ask;
        EXPECT_EQ(itemOf(*smoke)->waitingCount(), c.size) << "asked " << c.ask;
    }
}

TEST_F(PoolExtensionTest, AfterASceneChangeThePoolIsForgottenAndMadeAgain) {
    loadSceneSingle("Battle");
    Ref<SpawnPool> before;
    // Held through a Ref rather than a raw pointer so the test can ask, after the scene is gone,
    // whether the object still exists.
    Ref<SceneObject> spawned(PoolExtension::SpawnFromPool(spark.get(), "", before, 4));
    ASSERT_TRUE(before);
    ASSERT_TRUE(spawned);

    loadSceneSingle("Home");
    // Unloading "Battle" takes the pool and its spawned instance with it, and the manager no
    // longer finds the name.
    EXPECT_FALSE(before);
    EXPECT_FALSE(spawned);
    EXPECT_EQ(common(), nullptr);

    SceneObject* again = PoolExtension::SpawnFromPool(spark.get(), "", 2);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(common(), nullptr);
    EXPECT_EQ(common()->sceneObject().scene()->name(), "Home");
    EXPECT_EQ(itemOf(*spark)->size(), 2);  // the new item takes this call's size
    EXPECT_EQ(itemOf(*spark)->count(), 2);
}

TEST_F(PoolExtensionTest, AnAbsentTemplateSpawnsNothingAndSaysSo) {
    Ref<SpawnPool> handed;
    // With no template each of the three entry points logs one warning and stops before creating a
    // pool, which gives the total of 3 below. The Ref argument stays empty.
    EXPECT_EQ(PoolExtension::SpawnFromPool(nullptr, "", handed, 1), nullptr);
    EXPECT_FALSE(handed);
    EXPECT_EQ(PoolExtension::SpawnFromPool<Spark>(nullptr, "", 1), nullptr);
    PoolExtension::CreatOrExpandPool(nullptr, "", 3);
    EXPECT_EQ(common(), nullptr);
    EXPECT_EQ(log().count(LogLevel::Warning), 3u);
}

}  // namespace
