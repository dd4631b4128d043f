// Objects that end by time (LifeTimeObject) or by their last reference (PooledObjectBehavior).

#include <gtest/gtest.h>

#include "combat/abilities/AbilityController.h"
#include "combat/actions/LifeTimeObject.h"
#include "combat/actions/PooledObjectBehavior.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "support/WorldTest.h"

namespace {

// Counts the despawn callbacks it gets.
class DespawnCounter : public engine::Component, public engine::IPoolListener {
public:
    int despawns = 0;
    void OnSpawn(engine::SpawnPool&) override {}
    void OnDespawn() override { ++despawns; }
};

// Base for both groups of tests here. timed() gives an object that ends by time alone, as it
// carries a LifeTimeObject and no PooledObjectBehavior.
class PooledObjectTest : public testing_support::WorldTest {
protected:
    static LifeTimeObject& timed(float lifeTime, bool unscaled = false) {
        // Created inactive so that lifeTime and unscaleTime are set before the object becomes
        // active; activating first would start it with the defaults.
        auto& object = engine::SceneObject::create("Reward", false);
        auto& life = object.addComponent<LifeTimeObject>();
        life.lifeTime = lifeTime;
        life.unscaleTime = unscaled;
        object.setActive(true);
        return life;
    }
};

TEST_F(PooledObjectTest, LifetimeCountsGameTimeOrRealTime) {
    struct Case {
        bool unscaled;
        float timeScale;
        float seconds;
        bool gone;
    };
    // The lifetime is 1 s in all cases. At half speed 1.5 s of real time is 0.75 s of game time,
    // so the object stays; 2.1 s is 1.05 s, so it is gone.
    const Case cases[] = {
        {false, 1, 0.95f, false}, {false, 1, 1.05f, true},  // game time
        {false, 0, 3.0f, false},                            // paused: never ends
        {true, 0, 1.05f, true},                             // real time runs through a pause
        {false, 0.5f, 1.5f, false}, {false, 0.5f, 2.1f, true},
    };
    for (const Case& c : cases) {
        engine::Time::timeScale(c.timeScale);
        // A Ref turns empty when its object is destroyed, which is how the end is noticed; a plain
        // pointer would dangle.
        engine::Ref<engine::SceneObject> object(&timed(1, c.unscaled).sceneObject());
        stepSeconds(c.seconds, 0.05f);
        EXPECT_EQ(!object, c.gone) << "unscaled " << c.unscaled << ", scale " << c.timeScale << ", " << c.seconds
                                   << " s";
        // Cases that outlive their time are removed by hand, so no object from one case runs on
        // into the next.
        if (object) engine::Object::destroy(object.get());
        step();
    }
}

TEST_F(PooledObjectTest, SetLifeTimeRestartsTheCountdownWithTheNewLength) {
    LifeTimeObject& life = timed(1);
    engine::Ref<engine::SceneObject> object(&life.sceneObject());
    stepSeconds(0.7f, 0.05f);
    EXPECT_NEAR(life.currentLifeTime, 0.3f, 1e-3f);
    // The new length replaces what was left. Were the remaining 0.3 s added to it, the object
    // would last 2.3 s and still be there at the final check, after 2.1 s.
    life.SetLifeTime(2);
    stepSeconds(1.9f, 0.05f);
    EXPECT_TRUE(object);
    stepSeconds(0.2f, 0.05f);
    EXPECT_FALSE(object);
}

TEST_F(PooledObjectTest, LifetimeOfZeroNeverEnds) {
    engine::Ref<engine::SceneObject> object(&timed(0).sceneObject());
    stepSeconds(5, 0.5f);
    EXPECT_TRUE(object);
}

TEST_F(PooledObjectTest, OnlyDeactivatedObjectTellsItsFirstPoolListener) {
    // A plain reference is enough here, since onlyDeActive switches the object off and leaves it
    // in existence.
    auto& object = engine::SceneObject::create("Reward", false);
    auto& counter = object.addComponent<DespawnCounter>();
    auto& life = object.addComponent<LifeTimeObject>();
    life.lifeTime = 0.1f;
    life.onlyDeActive = true;
    object.setActive(true);
    stepSeconds(0.2f, 0.05f);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(counter.despawns, 1);
}

TEST_F(PooledObjectTest, PooledLifetimeGoesBackToItsPoolAndCountsAgainWhenRespawned) {
    auto& original = engine::SceneObject::create("Spark", false);
    original.addComponent<LifeTimeObject>().lifeTime = 0.5f;
    auto& prefab = engine::AssetDatabase::current().add(engine::ObjectTemplate::capture(original, "Spark"));
    // The template has been captured, so the original can go; from here on the pool's copies are
    // the ones that count down.
    engine::Object::destroy(&original);
    engine::PoolSettings settings;
    settings.name = "Sparks";
    engine::SpawnPool& pool = engine::PoolManager::current().create(settings);

    engine::SceneObject* first = pool.spawn(prefab, {}, engine::Quaternion::identity());
    ASSERT_NE(first, nullptr);
    stepSeconds(0.55f, 0.05f);
    // No longer spawned but still owned: the end of its time returns the object to the pool and
    // does not destroy it.
    EXPECT_FALSE(pool.isSpawned(*first));
    EXPECT_TRUE(pool.owns(*first));

    engine::SceneObject* again = pool.spawn(prefab, {}, engine::Quaternion::identity());
    EXPECT_EQ(again, first);
    // The reused object starts from the full 0.5 s, not from the spent counter of its first run.
    // It is still out after 0.4 s and back after 0.55 s.
    EXPECT_FLOAT_EQ(again->getComponent<LifeTimeObject>()->currentLifeTime, 0.5f);
    stepSeconds(0.4f, 0.05f);
    EXPECT_TRUE(pool.isSpawned(*again));
    stepSeconds(0.15f, 0.05f);
    EXPECT_FALSE(pool.isSpawned(*again));
}

// The object stays inactive after SetUp, so a test can set its lifetime fields before activating
// it. The two sources serve purely as identities of holders.
class ReferenceTest : public PooledObjectTest {
protected:
    void SetUp() override {
        PooledObjectTest::SetUp();
        object = &engine::SceneObject::create("Ability", false);
        controller = &object->addComponent<AbilityController>();
        // Starts true so that the release can be seen to turn it off.
        controller->enableAbility = true;
        pooled = &object->addComponent<PooledObjectBehavior>();
        sourceA = &engine::SceneObject::create("NodeA");
        sourceB = &engine::SceneObject::create("NodeB");
    }
    engine::SceneObject* object = nullptr;
    AbilityController* controller = nullptr;
    PooledObjectBehavior* pooled = nullptr;
    engine::SceneObject* sourceA = nullptr;
    engine::SceneObject* sourceB = nullptr;
};

TEST_F(ReferenceTest, WithoutReferencesItIsReleasedAtTheEndOfTheFrameNotDestroyed) {
    object->setActive(true);
    step();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(controller->EnableAbility());
    // One more frame gives a late destruction the chance to happen before the object is looked up
    // by its id.
    step();
    EXPECT_TRUE(engine::Object::alive(object->objectId()));
}

TEST_F(ReferenceTest, ReleasedOnlyWhenTheLastHolderLetsGoAndStrayRemovalsChangeNothing) {
    object->setActive(true);
    // Both holders must be added before the first step, because the end of a frame without
    // references releases the object.
    pooled->AddReference(sourceA);
    pooled->AddReference(sourceB);
    step();
    ASSERT_TRUE(object->activeSelf());

    pooled->RemoveReference(sourceA);
    pooled->RemoveReference(sourceA);  // a second end of the same holder
    engine::SceneObject& stranger = engine::SceneObject::create("Stranger");
    pooled->RemoveReference(&stranger);  // never added one
    // The count goes from 2 to 1 with the first removal; the repeated one and the stranger's leave
    // it at 1, so sourceB's hold survives.
    EXPECT_EQ(pooled->GetReference(), 1);
    step();
    EXPECT_TRUE(object->activeSelf());

    pooled->RemoveReference(sourceB);
    // The count drops at once, while the object stays active until the following step.
    EXPECT_EQ(pooled->GetReference(), 0);
    step();
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ReferenceTest, LifetimeIgnoresReferences) {
    pooled->haveLifeTime = true;
    pooled->lifeTime = 3;
    object->setActive(true);
    // A frame of zero length reaches the end-of-frame check without using up any of the 3 s.
    step(0);
    EXPECT_TRUE(object->activeSelf());  // no reference, but it lives by time
    pooled->AddReference(sourceA);
    stepSeconds(2.9f, 0.1f);
    EXPECT_TRUE(object->activeSelf());
    // 3.1 s in total: the object ends although sourceA never let go.
    stepSeconds(0.2f, 0.1f);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ReferenceTest, DeactivationForgetsEveryReference) {
    object->setActive(true);
    pooled->AddReference(sourceA);
    // The same source is added twice to show that deactivation clears repeated entries as well.
    pooled->AddReference(sourceA);
    object->setActive(false);
    EXPECT_EQ(pooled->GetReference(), 0);
    EXPECT_TRUE(pooled->sources.empty());
    // A reused object starts from none: released at the end of its first frame again.
    object->setActive(true);
    step();
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
