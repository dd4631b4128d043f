// Casting and applying effects: dodge, block, merge, wrappers from the pool and the spread.
#include "combat/fighter/EffectApplication.h"
#include "combat/nodes/BaseEffectController.h"
#include "combat/nodes/CombatTest.h"
#include "combat/nodes/EffectController.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/nodes/StunEffect.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"

namespace combat_test {
namespace {

using RPG::Scripts::Core::RPGUltis;

class EffectApplicationTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        auto rules = std::make_shared<ImpactRules>();
        // The targets in these tests, including those the spread looks for, are on the Enemy
        // layer.
        rules->maskHit = rules->maskImpactTarget = engine::Layers::mask({"Enemy"});
        node->impactConfigure = rules;
    }
    // A lasting stun item on a channel.
    EffectItem& stunItem(const std::string& id, float seconds, int channel = 0) {
        EffectItem& e = item<EffectItem>(id, &category("Effect"));
        auto stun = std::make_shared<StunEffect>();
        stun->durationEffect = RPGValue(seconds);
        // A cast merges into a running effect when both the item and this channel match.
        stun->chanel = channel;
        e.effectController = stun;
        return e;
    }
    void cast(EffectItem& e, Character& target, CombatNode* cause = nullptr) {
        auto c = castOf(e);
        EffectApplication::CastEffect(*hero, &target, c->instance, cause ? cause : node, 1);
    }
    // The speed multiplier is 1 for a fighter that moves freely and 0 while a stun holds it.
    static float speed(Character& c) { return c.getComponent<CharacterMovement>()->CacheMultipleSpeed(); }
};

// A draw below the Dodge stat avoids the hit: with 0.25, a draw of 0.2 dodges and 0.3 does not. A
// stat of 0 does not dodge even on a draw of 0.0. A helpful effect lands although 1.5 would dodge
// any draw.
TEST_F(EffectApplicationTest, DodgeOnlyHarmfulEffects) {
    struct Case {
        double dodge;
        float draw;
        bool helpful;
        double health;
    } cases[] = {{1.5, 1.0f, false, 100}, {0, 0.0f, false, 90}, {0.25, 0.2f, false, 100},
                 {0.25, 0.3f, false, 90}, {1.5, 0.0f, true, 90}};
    for (const Case& c : cases) {
        enemy->StatHolder()->ModifyAttribute("Health", 100, nullptr, nullptr);
        setStat(*enemy, "Dodge", c.dodge);
        // The id is made from both numbers, so each case has an item of its own.
        EffectItem& e = damageItem("Hit" + std::to_string(c.dodge) + std::to_string(c.draw), 10);
        e.isHelpful = c.helpful;
        engine::Random::scriptUnits({c.draw});
        cast(e, *enemy);
        EXPECT_DOUBLE_EQ(hp(*enemy), c.health) << c.dodge << " " << c.draw;
        engine::Random::clearScript();
    }
}

// An effect is blocked only when the fighter's BockEffect is above the item's weight: 2 against 2
// lets the hit through, 2.5 against 2 stops it.
TEST_F(EffectApplicationTest, LighterHarmfulEffectsAreBlocked) {
    EffectItem& e = damageItem("Hit", 10);
    e.weightEffect = 2;
    enemy->BockEffect = 2;
    cast(e, *enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
    enemy->BockEffect = 2.5f;
    cast(e, *enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
}

// A second cast restarts the time instead of adding an entry. The stun begins at 0 and is renewed
// at 0.75, so it ends at 1.75: it still runs at 1.5, when the first cast alone would have ended at
// 1, and is gone at 2.
TEST_F(EffectApplicationTest, SameItemAndChannelMergeOtherChannelsRunSideBySide) {
    EffectItem& stun = stunItem("Stun", 1);
    cast(stun, *enemy);
    ASSERT_EQ(enemy->effectControllers.size(), 1u);
    // The fighter lists the wrapper itself, and the running controller knows its wrapper.
    EffectController* wrapper = RPGUltis::poolEffect.back().get();
    ASSERT_NE(wrapper, nullptr);
    // The list holds interface pointers, so the wrapper is cast to that interface before the
    // addresses are compared.
    EXPECT_EQ(enemy->effectControllers[0].get(), static_cast<IEffectWrapper*>(wrapper));
    auto* running = dynamic_cast<EffectControllerCommon*>(wrapper->Controller.get());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->ParentEffectController.get(), wrapper);
    stepSeconds(0.75f, 0.125f);
    cast(stun, *enemy);  // restarts the second
    EXPECT_EQ(enemy->effectControllers.size(), 1u);
    stepSeconds(0.75f, 0.125f);
    EXPECT_EQ(enemy->effectControllers.size(), 1u);
    EXPECT_FLOAT_EQ(speed(*enemy), 0);
    stepSeconds(0.5f, 0.125f);
    EXPECT_TRUE(enemy->effectControllers.empty());
    EXPECT_FLOAT_EQ(speed(*enemy), 1);

    cast(stun, *enemy);
    // Differs from the running stun in both item and channel, so it gets its own entry beside it.
    cast(stunItem("Stun2", 1, 1), *enemy);
    EXPECT_EQ(enemy->effectControllers.size(), 2u);
}

// An instant effect is over before the cast returns. Its wrapper is free again by the second cast,
// which is why two hits leave a pool of one.
TEST_F(EffectApplicationTest, AnInstantEffectFreesItsWrapperForTheNextCast) {
    EffectItem& e = damageItem("Hit", 10);
    cast(e, *enemy);
    cast(e, *enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 80);
    EXPECT_TRUE(enemy->effectControllers.empty());
    ASSERT_EQ(RPGUltis::poolEffect.size(), 1u);
    EXPECT_TRUE(RPGUltis::poolEffect[0]->IsFree());
    // Compares addresses, which shows that both names mean the same container and not two equal
    // ones.
    EXPECT_EQ(&Character::poolEffect(), &RPGUltis::poolEffect) << "fighters read the one list";
}

TEST_F(EffectApplicationTest, ALastingEffectOfAKindThatDoesNotCloneGetsItsOwnController) {
    Character& other = fighter("Enemy", 1, {4, 0, 5});
    EffectItem& burn = damageItem("Slowburn", 10);
    // A duration turns the instant damage into an effect that stays on the fighter.
    static_cast<ModifyAttribute&>(*burn.effectController).durationEffect = RPGValue(1.0);
    cast(burn, *enemy);
    cast(burn, other);
    ASSERT_EQ(enemy->effectControllers.size(), 1u);
    ASSERT_EQ(other.effectControllers.size(), 1u);
    auto* first = dynamic_cast<EffectController*>(enemy->effectControllers[0].get());
    auto* second = dynamic_cast<EffectController*>(other.effectControllers[0].get());
    // The controllers must differ from each other and from the item's prototype, or two fighters
    // would share the state of one running effect.
    EXPECT_NE(first->Controller, second->Controller);
    EXPECT_NE(first->Controller, burn.effectController);
}

// The empty pool shows that the cast stops before it takes a wrapper, not merely before the
// damage.
TEST_F(EffectApplicationTest, NothingReachesADeadFighter) {
    enemy->getComponent<HealthBehavior>()->Die();
    cast(damageItem("Hit", 10), *enemy);
    EXPECT_TRUE(enemy->effectControllers.empty());
    EXPECT_TRUE(RPGUltis::poolEffect.empty());
}

// With a range of 3 around the target at z = 5, the neighbour and the dead fighter are 1 away and
// the far one is 10 away. A copy that spread in turn would reach back to the first target.
TEST_F(EffectApplicationTest, SpreadReachesEachLivingFighterOnceAndCopiesDoNotSpread) {
    Character& near = fighter("Enemy", 1, {1, 0, 5});
    // Added beside the one fighter() gave it, so a range search can meet this fighter twice; it
    // must still get a single copy.
    near.sceneObject().addComponent<engine::SphereCollider>().radius = 0.3f;  // a second collider
    Character& dead = fighter("Enemy", 1, {-1, 0, 5});
    // Set before Die(), so that the body is still there to be found and has to be refused for
    // being dead.
    dead.DestroyOnDeath = false;  // stays in place, colliders and all
    dead.getComponent<HealthBehavior>()->Die();
    Character& far = fighter("Enemy", 1, {0, 0, 15});
    EffectItem& stun = stunItem("Stun", 1);
    // The range is set on the prototype before the cast, because the running effect is made from
    // it.
    auto& prototype = static_cast<StunEffect&>(*stun.effectController);
    prototype.isRangeEffect = true;
    prototype.rangeEffect = RPGValue(3.0);
    cast(stun, *enemy);
    // The target merges its own copy; the neighbour gets one; the dead and the far one none.
    EXPECT_EQ(enemy->effectControllers.size(), 1u);
    EXPECT_EQ(near.effectControllers.size(), 1u);
    EXPECT_TRUE(dead.effectControllers.empty());
    EXPECT_TRUE(far.effectControllers.empty());
    // Each fighter took one wrapper: the cast, the neighbour's copy.
    EXPECT_EQ(RPGUltis::poolEffect.size(), 2u);
}

}  // namespace
}  // namespace combat_test
