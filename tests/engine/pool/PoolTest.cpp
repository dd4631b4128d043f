/*
 * Exercises pooled spawning from template to despawn, and the plain value pool ObjectPool. The
 * fixture captures a two-level template, and pools made from it preload instances, hand them out
 * on spawn and take them back on despawn. A listener component on both levels writes each hook to
 * one shared journal, which the tests drain to compare the exact order of calls. Destruction is
 * deferred, so tests call step before they look for its effect. The later tests cover scenes and
 * worlds going away while instances are out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/pool/Despawner.h"
#include "engine/pool/IPoolListener.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace pool_test {

// Shared by all listeners, since the instances are made by the pool and a test has no hand in
// their construction. SetUp empties it, so entries do not leak from one test into the next.
std::vector<std::string> journal;

// Each entry is the object's name, a colon and the hook, as in "Glow:spawn". Instances of one
// template share a name, so the journal tells levels apart but not instances.
class Listener : public Component, public IPoolListener {
public:
    // Set at each spawn and left alone on despawn, so it tells which pool spawned the object last.
    Ref<SpawnPool> cachePool;
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void OnSpawn(SpawnPool& pool) override {
        cachePool = &pool;
        note("spawn");
    }
    void OnDespawn() override { note("despawn"); }

private:
    void note(const char* what) { journal.push_back(sceneObject().name() + ":" + what); }
};

}  // namespace pool_test

ENGINE_KIND_NAMED(pool_test::Listener, "PoolTest.Listener");

using namespace pool_test;

namespace {

class PoolTest : public testing_support::WorldTest {
protected:
    // The source is built inactive and its listeners write nothing, so the journal is still empty
    // when a test starts. The template stands on its own: the source is destroyed as soon as it is
    // captured.
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
        // Star > Glow, both listening.
        SceneObject& star = SceneObject::create("Star", false);
        star.addComponent<Listener>();
        SceneObject& glow = SceneObject::create("Glow", star.transform());
        glow.addComponent<Listener>();
        // A turn other than identity, which spawn below passes back in through the template's
        // localRotation.
        star.transform().localRotation(Quaternion::euler(0, 0, 45));
        prefab = ObjectTemplate::capture(star);
        Object::destroy(&star);
        step();
    }
    // Drains the journal, so every comparison covers just the hooks since the previous call.
    std::vector<std::string> take() {
        auto out = journal;
        journal.clear();
        return out;
    }
    // The pool gets a mere reference to the template, which the fixture owns. The given size is
    // the number of instances preloaded; what happens beyond it depends on the resize rule.
    SpawnPool& makePool(const std::string& name, int size, PoolResize resize = PoolResize::AlwaysExpand) {
        PoolSettings s;
        s.name = name;
        s.items.push_back(PoolItemSettings{Ref<ObjectTemplate>(prefab.get()), size, resize, PoolNotification::Listeners});
        return PoolManager::current().create(std::move(s));
    }
    // The position is meant in world space, with or without a parent; the placement test relies on
    // these numbers.
    SceneObject* spawn(SpawnPool& pool, Transform* parent = nullptr) {
        return pool.spawn(*prefab, Vector3(1, 2, 3), prefab->localRotation(), parent);
    }
    // Sole owner of the template; the pools refer to it, so it has to stay alive as long as they
    // spawn from it.
    std::unique_ptr<ObjectTemplate> prefab;
};

using V = std::vector<std::string>;

TEST_F(PoolTest, ReusesDespawnedInstancesAndGrowsWhenAllAreOut) {
    SpawnPool& pool = makePool("Common", 2);
    EXPECT_EQ(PoolManager::current().find("Common"), &pool);
    EXPECT_EQ(PoolManager::current().find("Other"), nullptr);
    PoolItem* item = pool.findItem(*prefab);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->count(), 2);
    EXPECT_TRUE(take().empty());  // preloaded instances wait inactive, no hooks yet

    SceneObject* a = spawn(pool);
    SceneObject* b = spawn(pool);
    // Both preloaded instances are out, so this third spawn has to make a new one.
    SceneObject* c = spawn(pool);
    EXPECT_EQ(item->count(), 3);
    EXPECT_EQ(item->spawnedCount(), 3);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    // With b the only one waiting, the next spawn must return that very object and leave the count
    // at 3.
    pool.despawn(*b);
    SceneObject* again = spawn(pool);
    EXPECT_EQ(again, b);
    EXPECT_EQ(item->count(), 3);
    EXPECT_EQ(a->name(), "Star");
}

TEST_F(PoolTest, ASpawnTakesTheLowestWaitingSlotWhateverTheOrderOfReturns) {
    // Past one word of slots, returned out of order, one of them destroyed while it waits.
    SpawnPool& pool = makePool("Many", 150);
    PoolItem* item = pool.findItem(*prefab);
    ASSERT_NE(item, nullptr);
    // A copy, so the original addresses can still be compared after the pool has replaced an
    // entry.
    const std::vector<SceneObject*> slots = item->instances();
    ASSERT_EQ(slots.size(), 150u);
    // The first round hands the slots out in list order, which leaves all 150 out.
    for (SceneObject* expected : slots) EXPECT_EQ(spawn(pool), expected);
    // The indices fall below, at and above multiples of 64: 0, 3 and 63, then 64 and 70, then 129
    // and 140. The order of return is mixed on purpose, as it must not matter.
    for (size_t i : {140u, 3u, 70u, 64u, 0u, 63u, 129u}) pool.despawn(*slots[i]);
    Object::destroy(slots[70]);
    step();
    // Slot 70 would be next after these four, but it was destroyed while waiting; 129 and 140 stay
    // behind.
    for (size_t i : {0u, 3u, 63u, 64u}) EXPECT_EQ(spawn(pool), slots[i]);
    pool.despawn(*slots[3]);  // back below the others still waiting
    // Slot 3 comes first although it was returned last, and 70 is passed over. After this nothing
    // waits.
    for (size_t i : {3u, 129u, 140u}) EXPECT_EQ(spawn(pool), slots[i]);
    // None waiting: a new instance, in the destroyed one's slot (the address may be reused).
    EXPECT_EQ(item->count(), 149);
    SceneObject* fresh = spawn(pool);
    EXPECT_EQ(item->count(), 150);
    EXPECT_EQ(item->instances()[70], fresh);
    EXPECT_EQ(item->spawnedCount(), 150);
}

TEST_F(PoolTest, AnInstanceWhoseTemplateCarriesADespawnerKeepsThatOne) {
    // A template captured from a pooled instance already has one: it is set up, not doubled.
    SceneObject& source = SceneObject::create("Carrier", false);
    // The captured template carries its own Despawner, whereas the fixture's template has none and
    // leaves it to the pool to add one.
    source.addComponent<Despawner>();
    auto carrier = ObjectTemplate::capture(source);
    Object::destroy(&source);
    step();
    PoolSettings s;
    s.name = "Carriers";
    s.items.push_back(PoolItemSettings{Ref<ObjectTemplate>(carrier.get()), 1, PoolResize::AlwaysExpand,
                                       PoolNotification::Listeners});
    SpawnPool& pool = PoolManager::current().create(std::move(s));
    SceneObject* o = pool.spawn(*carrier, Vector3(0, 0, 0), Quaternion::identity());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getComponents<Despawner>().size(), 1u);
    // The despawner that came with the template must be tied to this pool, or its despawn call
    // could not bring the object back here.
    EXPECT_EQ(o->getComponent<Despawner>()->pool.get(), &pool);
    o->getComponent<Despawner>()->despawn();
    EXPECT_FALSE(pool.isSpawned(*o));
    EXPECT_EQ(pool.spawn(*carrier, Vector3(0, 0, 0), Quaternion::identity()), o);
}

TEST_F(PoolTest, SpawnCallbacksFollowEnableAndDespawnCallbacksPrecedeDisable) {
    SpawnPool& pool = makePool("Common", 1);
    SceneObject* star = spawn(pool);
    // Creation and enabling run through the whole tree, parent first, before any listener hears of
    // the spawn. A listener may therefore count on its children being set up.
    EXPECT_EQ(take(), (V{"Star:create", "Star:enable", "Glow:create", "Glow:enable", "Star:spawn", "Glow:spawn"}));
    EXPECT_EQ(star->getComponent<Listener>()->cachePool.get(), &pool);

    pool.despawn(*star);
    // The reverse order: every listener is told while the tree is still enabled, and only then is
    // it switched off.
    EXPECT_EQ(take(), (V{"Star:despawn", "Glow:despawn", "Star:disable", "Glow:disable"}));

    // The second spawn reuses the object, so the create hooks do not run again; set-up needed at
    // every spawn belongs in OnSpawn.
    spawn(pool);
    EXPECT_EQ(take(), (V{"Star:enable", "Glow:enable", "Star:spawn", "Glow:spawn"}));
}

TEST_F(PoolTest, AChildlessInstanceTellsTheListenersItHasAtEachSpawn) {
    // Such an instance keeps its listeners between spawns: one added or destroyed since
    // must be told, or no longer told.
    SceneObject& spark = SceneObject::create("Spark", false);
    spark.addComponent<Listener>();
    std::unique_ptr<ObjectTemplate> leaf = ObjectTemplate::capture(spark);
    Object::destroy(&spark);
    step();
    PoolSettings settings;
    settings.name = "Sparks";
    settings.items.push_back(
        PoolItemSettings{Ref<ObjectTemplate>(leaf.get()), 1, PoolResize::AlwaysExpand, PoolNotification::Listeners});
    SpawnPool& pool = PoolManager::current().create(std::move(settings));
    const auto spawnSpark = [&] { return pool.spawn(*leaf, Vector3(), leaf->localRotation()); };

    SceneObject* one = spawnSpark();
    pool.despawn(*one);
    // Kept to destroy this one of the two listeners later on; it has to be fetched before the
    // second is added.
    Listener& first = *one->getComponent<Listener>();
    // Added while the object waits inactive, so its create hook is put off until the next spawn
    // switches the object on.
    one->addComponent<Listener>();
    take();
    EXPECT_EQ(spawnSpark(), one);
    // The first listener is only enabled, the new one is created and then enabled, and after that
    // both hear of the spawn.
    EXPECT_EQ(take(), (V{"Spark:enable", "Spark:create", "Spark:enable", "Spark:spawn", "Spark:spawn"}));
    pool.despawn(*one);
    EXPECT_EQ(take(), (V{"Spark:despawn", "Spark:despawn", "Spark:disable", "Spark:disable"}));

    // The object is waiting and its listeners are already disabled, so the destruction adds
    // nothing to the journal. From here on each hook must appear once instead of twice.
    Object::destroy(&first);
    step();
    EXPECT_EQ(spawnSpark(), one);
    pool.despawn(*one);
    EXPECT_EQ(take(), (V{"Spark:enable", "Spark:spawn", "Spark:despawn", "Spark:disable"}));
}

TEST_F(PoolTest, PlacesUnderTheParentAndReparentsUnderTheHostOnDespawn) {
    SpawnPool& pool = makePool("Common", 1);
    SceneObject& hud = SceneObject::create("Hud");
    // Away from the origin, so world and local position differ: for world x to be 1 under this
    // parent, local x has to be -9.
    hud.transform().position(Vector3(10, 0, 0));
    SceneObject* star = spawn(pool, &hud.transform());
    EXPECT_EQ(star->transform().parent(), &hud.transform());
    EXPECT_EQ(star->transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(star->activeInHierarchy());

    pool.despawn(*star);
    // Waiting instances hang under the pool's own object, so they no longer depend on the parent
    // they were spawned under.
    EXPECT_EQ(star->transform().parent(), &pool.transform());
    EXPECT_FALSE(star->activeSelf());

    // Without a parent the instance is a top-level object of the pool's scene.
    SceneObject* top = spawn(pool);
    EXPECT_EQ(top->transform().parent(), nullptr);
    EXPECT_EQ(top->scene(), pool.sceneObject().scene());
}

// The placement is setPositionAndRotation's to the bit, under a parent at the origin (where
// the spawn skips the inverse) as under moved, turned, scaled and nested ones.
TEST_F(PoolTest, ASpawnPlacesToTheBitAsSetPositionAndRotationWould) {
    // One instance serves all 48 combinations of 4 parents, 3 places and 4 turns. Each starts from
    // the state the previous despawn left, so leftovers of an earlier placement would show up too.
    SpawnPool& pool = makePool("Common", 1);
    SceneObject& origin = SceneObject::create("Origin");
    SceneObject& moved = SceneObject::create("Moved");
    moved.transform().position(Vector3(10, -3, 0.25f));
    moved.transform().localRotation(Quaternion::euler(10, 70, -5));
    moved.transform().localScale(Vector3(2, 0.5f, 1));
    SceneObject& nested = SceneObject::create("Nested", origin.transform());
    SceneObject& turned = SceneObject::create("Turned");
    turned.transform().localRotation(Quaternion::euler(0, 180, 0));
    SceneObject& reference = SceneObject::create("Reference");
    // Only for the failure message; the comparison itself is done by memcmp.
    const auto bits = [](const auto& v) { return std::vector<float>{v.x, v.y, v.z}; };
    // The negative zeros equal 0 under == but differ in memory, and -1e-30 vanishes as soon as it
    // is added to an offset like 10. Both expose a shortcut that does different arithmetic.
    const Vector3 places[] = {Vector3(1, 2, 3), Vector3(-0.0f, 0, -0.0f), Vector3(-1e-30f, 7.5f, -2)};
    // The last turn is not of unit length (its squares add up to 0.95), so normalising on one path
    // and not on the other would show.
    const Quaternion turns[] = {Quaternion::identity(), prefab->localRotation(), Quaternion(-0.0f, 0, -0.0f, 1),
                                Quaternion(0.1f, 0.2f, 0.3f, 0.9f)};
    for (SceneObject* parent : {&origin, &moved, &nested, &turned}) {
        // The reference gets the same parent as the spawned object, so both local values are
        // worked out from the same frame.
        reference.transform().setParent(&parent->transform(), false);
        for (const Vector3& at : places)
            for (const Quaternion& q : turns) {
                SceneObject* star = pool.spawn(*prefab, at, q, &parent->transform());
                reference.transform().setPositionAndRotation(at, q);
                const Vector3 p = star->transform().localPosition(), pr = reference.transform().localPosition();
                ASSERT_EQ(std::memcmp(&p, &pr, sizeof(Vector3)), 0)
                    << parent->name() << " " << testing::PrintToString(bits(p)) << " " << testing::PrintToString(bits(pr));
                const Quaternion a = star->transform().localRotation(), b = reference.transform().localRotation();
                ASSERT_EQ(std::memcmp(&a, &b, sizeof(Quaternion)), 0) << parent->name();
                pool.despawn(*star);
            }
    }
}

TEST_F(PoolTest, DespawnsAfterADelayUnlessSpawnedAgainMeanwhile) {
    SpawnPool& pool = makePool("Common", 1);
    SceneObject* star = spawn(pool);
    pool.despawn(*star, 1.0f);
    stepSeconds(0.5f);
    EXPECT_TRUE(pool.isSpawned(*star));
    // 1.1 s have passed in all, just beyond the delay of 1 s.
    stepSeconds(0.6f);
    EXPECT_FALSE(pool.isSpawned(*star));

    // A delayed despawn is dropped when its instance came back in between.
    star = spawn(pool);
    pool.despawn(*star, 1.0f);
    // The immediate despawn overtakes the delayed one, and the spawn after it starts a new use of
    // the same instance. The old deadline at 1 s falls within the 1.5 s stepped below and must not
    // end that new use.
    pool.despawn(*star);
    EXPECT_EQ(spawn(pool), star);
    stepSeconds(1.5f);
    EXPECT_TRUE(pool.isSpawned(*star));
}

TEST_F(PoolTest, ResizeRulesDecideWhenEveryInstanceIsOut) {
    SpawnPool& fixed = makePool("Fixed", 1, PoolResize::Fixed);
    EXPECT_NE(spawn(fixed), nullptr);
    // A fixed pool answers with null when all are out, so callers have to check the result; the
    // log names the template.
    EXPECT_EQ(spawn(fixed), nullptr);
    EXPECT_TRUE(log().containsSubstring("every instance of \"Star\" is out"));

    SpawnPool& recycle = makePool("Recycle", 2, PoolResize::RecycleOldest);
    SceneObject* first = spawn(recycle);
    spawn(recycle);
    take();
    // With both instances out, the one spawned first is taken back and handed out again. Its
    // listeners hear of the despawn before the new spawn, and the count stays at 2.
    EXPECT_EQ(spawn(recycle), first);
    EXPECT_EQ(take().front(), "Star:despawn");
    EXPECT_EQ(recycle.findItem(*prefab)->count(), 2);

    // Expanding grows, never shrinks.
    PoolItem& item = *recycle.findItem(*prefab);
    // The number is the total to reach, not how many to add: from 2 to 5, and asking for 1
    // afterwards changes nothing.
    recycle.expand(item, 5);
    EXPECT_EQ(item.count(), 5);
    recycle.expand(item, 1);
    EXPECT_EQ(item.count(), 5);
}

TEST_F(PoolTest, TheDespawnerReturnsItsObjectAndEventsFollowTheFlag) {
    SpawnPool& pool = makePool("Common", 1);
    int spawnedEvents = 0;
    pool.spawned.add([&](SceneObject&) { ++spawnedEvents; });
    SceneObject* star = spawn(pool);
    EXPECT_EQ(spawnedEvents, 0);  // events are off
    // The template has no Despawner, so the one found here was added by the pool.
    star->getComponent<Despawner>()->despawn();
    EXPECT_FALSE(pool.isSpawned(*star));
    pool.events(true);
    spawn(pool);
    EXPECT_EQ(spawnedEvents, 1);
}

TEST_F(PoolTest, AnObjectFromElsewhereIsDestroyedOrRefusedWhenProtected) {
    SpawnPool& pool = makePool("Common", 1);
    SceneObject& stray = SceneObject::create("Stray");
    // An unprotected pool destroys an object it did not make, rather than adopting it; the effect
    // is visible after a step.
    pool.despawn(stray);
    step();
    EXPECT_EQ(SceneObject::find("Stray"), nullptr);

    PoolSettings s;
    s.name = "Guarded";
    // Protection turns that into a refusal: the object stays and the log says so.
    s.protection = true;
    SpawnPool& guarded = PoolManager::current().create(std::move(s));
    SceneObject& other = SceneObject::create("Other");
    guarded.despawn(other);
    step();
    EXPECT_NE(SceneObject::find("Other"), nullptr);
    EXPECT_TRUE(log().containsSubstring("was not made by this pool; it is left as it is"));
    // Pool names are unique while the pool exists, so a second "Common" throws.
    EXPECT_THROW(makePool("Common", 1), InvalidOperation);
}

TEST_F(PoolTest, APoolGoesAwayWithItsSceneAndForgetsInstancesOfOtherScenes) {
    Scene& battle = world().createScene("Battle");
    // The pool is created in whichever scene is active, so this line ties its lifetime to Battle.
    world().setActiveScene(battle);
    SpawnPool& pool = makePool("Common", 1);
    Ref<SpawnPool> poolRef(&pool);

    Scene& overlay = world().createScene("Overlay");
    world().setActiveScene(overlay);
    SceneObject& panel = SceneObject::create("Panel");
    SceneObject& persistentHud = SceneObject::create("Hud");
    // Marked to survive, so instances parented under it outlive the unloading of either scene.
    world().markSurvive(persistentHud);

    SceneObject* onPanel = spawn(pool, &panel.transform());
    Ref<SceneObject> onHud(spawn(pool, &persistentHud.transform()));
    EXPECT_EQ(pool.findItem(*prefab)->count(), 2);

    // The panel's scene goes: the pool forgets that instance and makes a new one when needed.
    world().unloadScene(overlay);
    (void)onPanel;
    EXPECT_EQ(pool.findItem(*prefab)->count(), 1);
    pool.despawn(*onHud);
    // Takes the instance just returned from the Hud; the spawn after it finds nothing waiting and
    // makes one, which brings the count back from 1 to 2.
    spawn(pool);
    spawn(pool);
    EXPECT_EQ(pool.findItem(*prefab)->count(), 2);

    // The pool's own scene goes: the pool is gone, and so are its waiting instances.
    Ref<SceneObject> out(spawn(pool, &persistentHud.transform()));
    world().unloadScene(battle);
    EXPECT_FALSE(poolRef);
    EXPECT_EQ(PoolManager::current().find("Common"), nullptr);
    ASSERT_TRUE(out);
    // Its despawner has no pool left, so the object is destroyed instead.
    out->getComponent<Despawner>()->despawn();
    step();
    EXPECT_FALSE(out);
    // The next use makes the pool again.
    EXPECT_NE(&makePool("Common", 1), nullptr);
}

TEST_F(PoolTest, APoolCanSurviveSceneLoads) {
    PoolSettings s;
    s.name = "Kept";
    s.surviveSceneLoads = true;
    SpawnPool& pool = PoolManager::current().create(std::move(s));
    EXPECT_TRUE(pool.survivesSceneLoads());
    // Surviving means living in the world's persistent scene, not in the one that was active at
    // creation.
    EXPECT_EQ(pool.sceneObject().scene(), &world().persistentScene());
}

TEST(ObjectPool, ReusesReturnedValuesAndDropsBeyondItsMaximum) {
    int made = 0;
    std::vector<std::string> calls;
    // The callbacks are, in order, make, take, return and destroy. The final 2 is how many values
    // may wait, not how many may exist: three are out at once below.
    ObjectPool<int> pool([&] { return ++made; }, [&](int& v) { calls.push_back("take " + std::to_string(v)); },
                         [&](int& v) { calls.push_back("return " + std::to_string(v)); },
                         [&](int& v) { calls.push_back("destroy " + std::to_string(v)); }, true, 4, 2);
    int a = pool.get();
    int b = pool.get();
    int c = pool.get();
    EXPECT_EQ(pool.countAll(), 3);
    EXPECT_EQ(pool.countActive(), 3);
    pool.release(a);
    pool.release(b);
    // A value that is already waiting is refused before its return callback runs, which is why
    // "return 2" appears once in the list below.
    EXPECT_THROW(pool.release(b), InvalidOperation);
    pool.release(c);  // beyond the maximum of 2 waiting: dropped
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.get(), b);  // the last returned first
    EXPECT_EQ(made, 3);
    // Clearing destroys waiting values only. Here that is 1, as 2 has been taken again and still
    // counts as the one remaining.
    pool.clear();
    // The dropped value 3 gets its return callback before it is destroyed.
    EXPECT_EQ(calls, (std::vector<std::string>{"take 1", "take 2", "take 3", "return 1", "return 2", "return 3",
                                               "destroy 3", "take 2", "destroy 1"}));
    EXPECT_EQ(pool.countAll(), 1);
}

}  // namespace

TEST_F(PoolTest, ThePoolManagerIsTheCurrentWorldsOwn) {
    PoolManager& first = PoolManager::current();
    makePool("Common", 1);
    EXPECT_EQ(&PoolManager::current(), &first);
    EXPECT_NE(PoolManager::current().find("Common"), nullptr);
    // A fresh world has a manager of its own, without the pools of the last one.
    World::reset();
    // The manager is fetched again through current(), because a reference taken before the reset
    // belongs to the old world.
    EXPECT_EQ(PoolManager::current().find("Common"), nullptr);
    EXPECT_TRUE(PoolManager::current().pools().empty());
}
