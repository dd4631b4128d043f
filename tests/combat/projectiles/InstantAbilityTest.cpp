// The projectile set-up record that gives every projectile an ability made on the spot.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/abilities/AbilityModuleTest.h"
#include "combat/actions/PooledObjectBehavior.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/AIFindTargetConfig.h"
#include "combat/projectiles/InstantAbility.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileHealthConfig.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/Transform.h"

namespace ability_test {
namespace {

// One record serves all the bodies of a test, as it would for a weapon, so a change to it affects
// the bodies set up afterwards and not those already flying.
class InstantAbilityTest : public AbilityModuleTest {
protected:
    void SetUp() override {
        AbilityModuleTest::SetUp();
        spark = &ability("Spark");
        owner = &spawn(*goblin);
        root = &engine::SceneObject::create("Weapon").addComponent<CombatRoot>();
        root->Initialization(owner);
        record.instantData->ability = spark;
        // By default the ability is placed under the projectile, which is what lets
        // abilitiesUnder() find it.
        record.instantData->worldSpace = false;
    }
    // A body at the point, in the weapon's tree, still off as a spawning body is.
    Projectile& body(const engine::Vector3& at = {2, 0, 4}) {
        // Created inactive, so the projectile is initialised with its weapon root before anything
        // on it wakes.
        engine::SceneObject& o = engine::SceneObject::create("Bullet", false);
        o.transform().position(at);
        auto& p = o.addComponent<Projectile>();
        p.Init(root, root);
        return p;
    }
    // Sets the body up for a flight and lets it fly.
    void fly(Projectile& p) {
        // The record is applied while the body is still off, and activation follows, so the new
        // ability starts together with its body.
        record.SetUpComponent(&p, nullptr);
        p.sceneObject().setActive(true);
    }
    // The true includes inactive children, so an old ability left switched off under the body
    // would be counted too.
    static std::vector<AbilityController*> abilitiesUnder(Projectile& p) {
        return p.sceneObject().getComponentsInChildren<AbilityController>(true);
    }
    // How many holders keep the pooled object in use; at 0 it is free to be switched off and
    // reused.
    static int references(AbilityController& a) { return a.getComponent<PooledObjectBehavior>()->Reference(); }

    AbilityItem* spark = nullptr;
    Character* owner = nullptr;
    CombatRoot* root = nullptr;
    InstantAbility record;
};

// An ability is made and enabled in all five rows; the mode and the trigger flag decide whether it
// is also fired. Position and Caller hand over the body's place (2, 0, 4), while Normal fires with
// the target point left at the origin. Target fires nothing here.
TEST_F(InstantAbilityTest, EachProjectileGetsAnAbilityTriggeredByTheMode) {
    struct Case {
        bool trigger;
        TriggerAbilityMode mode;
        int triggers;
        engine::Vector3 point;
    };
    const Case cases[] = {{true, TriggerAbilityMode::Normal, 1, {}},
                          {true, TriggerAbilityMode::Position, 1, {2, 0, 4}},
                          {true, TriggerAbilityMode::Caller, 1, {2, 0, 4}},
                          {true, TriggerAbilityMode::Target, 0, {}},
                          {false, TriggerAbilityMode::Normal, 0, {}}};
    for (const Case& c : cases) {
        record.trigger = c.trigger;
        record.triggerMode = c.mode;
        Projectile& p = body();
        fly(p);
        const std::vector<AbilityController*> made = abilitiesUnder(p);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(made[0]->EnableAbility());
        EXPECT_EQ(made[0]->CombatRoot()->ParentNode(), &p);
        EXPECT_EQ(kindOf(made[0])->triggers, c.triggers) << static_cast<int>(c.mode) << c.trigger;
        EXPECT_EQ(made[0]->TargetPoint(), c.point) << static_cast<int>(c.mode);
    }
}

// Follows the reference count through two flights of one body: 1 while flying, 0 once despawn is
// requested, and 1 again on a different ability for the second flight.
TEST_F(InstantAbilityTest, TheAbilityLivesForItsFlightAndAReusedBodyCarriesOnlyTheNewOne) {
    Projectile& p = body();
    fly(p);
    AbilityController* first = abilitiesUnder(p).at(0);
    EXPECT_EQ(references(*first), 1);  // the projectile's
    // Longer than a free ability stays on, as the world-space test shows with two frames, so it is
    // the projectile's reference that keeps this one alive.
    stepFrames(3, 0.05f);
    EXPECT_TRUE(first->sceneObject().activeInHierarchy());

    p.RequestDespawn();  // the flight ends: the projectile lets go
    EXPECT_EQ(references(*first), 0);
    stepFrames(3, 0.05f);
    // fly() expects a body that is switched off, as a fresh one is.
    p.sceneObject().setActive(false);
    fly(p);
    step(0.05f);
    const std::vector<AbilityController*> now = abilitiesUnder(p);
    // Exactly one means that the first flight's ability no longer sits under the body.
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], first);
    EXPECT_TRUE(now[0]->sceneObject().activeInHierarchy());
    EXPECT_EQ(references(*now[0]), 1);

    // With a lifetime of its own it is not held.
    record.instantData->haveLifeTime = true;
    Projectile& timed = body();
    fly(timed);
    EXPECT_EQ(references(*abilitiesUnder(timed).at(0)), 0);
}

TEST_F(InstantAbilityTest, AWorldAbilityIsNotHeldByTheProjectileAndIsReusedOnceFree) {
    record.instantData->worldSpace = true;
    Projectile& p = body();
    fly(p);
    EXPECT_TRUE(abilitiesUnder(p).empty());
    // Guards the back() call, which must not be made on an empty pool.
    ASSERT_FALSE(RPG::Scripts::Core::RPGUltis::poolAbility.empty());
    // The ability just made is the last entry in the shared pool; it cannot be found through the
    // body, since it is not among its children.
    AbilityController* world = RPG::Scripts::Core::RPGUltis::poolAbility.back().get();
    EXPECT_EQ(references(*world), 0);
    stepFrames(2, 0.05f);
    EXPECT_FALSE(world->sceneObject().activeSelf());  // nothing held it

    p.RequestDespawn();
    p.sceneObject().setActive(false);
    fly(p);
    // The same object is still last, so the second flight took the free ability out of the pool
    // instead of adding another.
    EXPECT_EQ(RPG::Scripts::Core::RPGUltis::poolAbility.back().get(), world);
    EXPECT_TRUE(world->sceneObject().activeSelf());
}

// The "$type" names select the record classes, the ability is looked up by name and must be the
// very same object as spark, and the mode is read from its text name.
TEST_F(InstantAbilityTest, ContentDescribesTheRecordAndItsSiblings) {
    std::vector<std::shared_ptr<IProjectileComponent>> components;
    engine::fromJsonText(R"([{"$type": "InstantAbility", "enableProjectile": {"constantValue": 0},
        "instantData": {"ability": "Spark", "syncScale": false}, "trigger": true, "triggerMode": "Caller"},
        {"$type": "AIFindTargetConfig"}, {"$type": "ProjectileHealthConfig"}])",
                         components);
    ASSERT_EQ(components.size(), 3u);
    EXPECT_NE(dynamic_cast<AIFindTargetConfig*>(components[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<ProjectileHealthConfig*>(components[2].get()), nullptr);
    auto* read = dynamic_cast<InstantAbility*>(components[0].get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->instantData->ability.get(), spark);
    EXPECT_FALSE(read->instantData->syncScale);
    EXPECT_TRUE(read->trigger);
    EXPECT_EQ(read->triggerMode, TriggerAbilityMode::Caller);

    // Switched off by its value, it makes nothing.
    Projectile& p = body();
    // The trigger flag is true in the content, yet an enableProjectile value of 0 comes first and
    // no ability is created at all.
    read->SetUpComponent(&p, nullptr);
    EXPECT_TRUE(abilitiesUnder(p).empty());
}

}  // namespace
}  // namespace ability_test
