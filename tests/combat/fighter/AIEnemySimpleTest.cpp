// The simple enemy brain: walking, stopping within reach and attacking on a cooldown, and the
// skill choice by health of decision brains.

#include <gtest/gtest.h>

#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/AbilityModuleTest.h"
#include "combat/fighter/AIEnemySimple.h"
#include "combat/fighter/AISelectSkill.h"
#include "combat/fighter/AI_EnemySimple.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/CharacterMovementComponent.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Random.h"
#include "engine/fsm/DecisionBrain.h"
#include "engine/scene/Transform.h"

namespace ability_test {
namespace {

class AIEnemySimpleTest : public AbilityModuleTest {
protected:
    void SetUp() override {
        AbilityModuleTest::SetUp();
        heroKind = &kind("Hero");
        withModel(*goblin);
        goblin->characterComponents.push_back(std::make_shared<CharacterMovementComponent>());
        brainStep = std::make_shared<AI_EnemySimple>();
        brainStep->stopDistance = RPGValue(2.0);
        brainStep->attackCoolDown = RPGValue(1.5);
        goblin->characterComponents.push_back(brainStep);
        goblin->abilities = {&ability("Bite"), &ability("Spit"), &ability("Roar")};
    }
    Character& theHero() {
        Character& h = hero(*heroKind, record("Hero"));
        Trovek::GlobalBattleVariable::MainPlayer = &h;
        return h;
    }
    Character& enemyAt(const engine::Vector3& at) {
        Character& e = spawn(*goblin);
        e.transform().position(at);
        return e;
    }
    static int triggers(Character& c, int index) { return kindOf(c.AbilityController()->AbilityAt(index))->triggers; }
    static CharacterMovement& movementOf(Character& c) { return *c.sceneObject().getComponent<CharacterMovement>(); }

    CharacterItem* heroKind = nullptr;
    std::shared_ptr<AI_EnemySimple> brainStep;
};

TEST_F(AIEnemySimpleTest, TheStopDistanceNeverFallsInsideTheRingTheBattleKeepsClear) {
    struct Case {
        double configured;
        float unit;  // the draw in [-1, -0.5]
        float expected;
    };
    const Case cases[] = {{2.0, 0, 2.0f}, {4.0, 0, 2.5f}, {4.0, 1, 3.0f}, {2.1, 1, 1.2f}, {0.5, 0, 1.2f}};
    for (const Case& c : cases) {
        brainStep->stopDistance = RPGValue(c.configured);
        engine::Random::scriptUnits({c.unit});
        Character& e = enemyAt({0, 0, 20});
        EXPECT_FLOAT_EQ(e.sceneObject().getComponent<AIEnemySimple>()->stopDistanceFinal, c.expected) << c.configured;
        engine::Random::clearScript();
    }
}

TEST_F(AIEnemySimpleTest, AnEnemyWalksTowardTheHeroStopsInItsRangeAndAttacksOnItsCooldown) {
    Character& h = theHero();
    Character& e = enemyAt({3, 0, 7});
    CharacterMovement& movement = movementOf(e);
    EXPECT_EQ(movement.direction, engine::Vector3(0, 0, -1));  // far down the field: straight on
    step();
    EXPECT_EQ(movement.direction, engine::Vector3(0, 0, -1));

    e.transform().position({3, 0, 4});
    step();
    EXPECT_NEAR(movement.direction.x, -0.6f, 1e-5f);
    EXPECT_NEAR(movement.direction.z, -0.8f, 1e-5f);
    EXPECT_TRUE(movement.EnableMove());
    EXPECT_EQ(triggers(e, 0), 0);

    // In reach: it stops and every ability is aimed at the hero and triggered, then again
    // every 1.5 s of game time.
    e.transform().position({0, 0, 1.5f});
    step(0.25f);
    EXPECT_FALSE(movement.EnableMove());
    EXPECT_EQ(triggers(e, 0), 1);
    EXPECT_EQ(triggers(e, 2), 1);
    EXPECT_EQ(e.AbilityController()->AbilityAt(1)->SelectedTarget(), &h);
    stepSeconds(1.25f, 0.25f);
    EXPECT_EQ(triggers(e, 0), 1);
    stepSeconds(0.5f, 0.25f);
    EXPECT_EQ(triggers(e, 0), 2);

    // Out of reach once the cooldown ran out: it walks again.
    e.transform().position({0, 0, 4});
    stepSeconds(2.0f, 0.25f);
    EXPECT_TRUE(movement.EnableMove());
    EXPECT_FALSE(e.sceneObject().getComponent<AIEnemySimple>()->attackState);
    EXPECT_EQ(triggers(e, 0), 2);
}

TEST_F(AIEnemySimpleTest, ADeadEnemyInReachNeverAttacksAgainUntilRevived) {
    theHero();
    Character& e = enemyAt({0, 0, 1.5f});
    step();
    ASSERT_EQ(triggers(e, 0), 1);
    // What the health component does at death: the fighter's and the brain's death steps.
    // The body stays in reach while its death plays.
    e.DelayDestroy = 3;
    e.OnDeath();
    e.sceneObject().getComponent<AIEnemySimple>()->OnDeath();
    stepSeconds(2.0f, 0.25f);
    ASSERT_TRUE(e.sceneObject().activeInHierarchy());
    EXPECT_EQ(triggers(e, 0), 1);

    // Brought back as the battle does it.
    e.sceneObject().setActive(true);
    e.OnRevive();
    e.EnableCharacter();
    stepFrames(2);
    EXPECT_EQ(triggers(e, 0), 2);
}

TEST_F(AIEnemySimpleTest, ListedSkillsFireInTheirOrderAndNothingHappensWithoutAHero) {
    brainStep->skillTrigger = {2, 0};
    Character& e = enemyAt({0, 0, 1.5f});
    stepFrames(3);  // no hero yet
    EXPECT_EQ(triggers(e, 0), 0);

    theHero();
    step();
    EXPECT_EQ(triggers(e, 0), 1);
    EXPECT_EQ(triggers(e, 1), 0);
    EXPECT_EQ(triggers(e, 2), 1);
}

TEST_F(AIEnemySimpleTest, SkillSelectionPicksByHealthBandAndLeavesEverythingAloneWithoutACandidate) {
    Character& e = enemyAt({0, 0, 20});
    auto& selection = e.sceneObject().addComponent<AISelectSkill>();
    selection.selectConfig = {{0.0f, 0.5f, 0, 1.0f}, {0.5f, 1.0f, 2, 3.0f}};
    auto& brain = e.sceneObject().addComponent<engine::DecisionBrain>();
    brain.states = {engine::DecisionState{"Select", {&selection}, {}}, engine::DecisionState{"Idle", {}, {}}};
    CharacterMovement& movement = movementOf(e);
    AttributeInstance& life = *e.StatHolder()->GetAttribute("Health");

    // At full health only the upper band holds.
    step();
    EXPECT_EQ(selection.ability.get(), e.AbilityController()->AbilityAt(2));
    EXPECT_FLOAT_EQ(selection.rangeAbility, 3.0f);
    EXPECT_FLOAT_EQ(movement.CacheMultipleSpeed(), 2.0f);
    brain.transitionToState("Idle");
    EXPECT_FLOAT_EQ(movement.CacheMultipleSpeed(), 1.0f);

    // Exactly on the border both bands are candidates.
    life.CurrentValue(50);
    engine::Random::scriptInts({0});
    brain.transitionToState("Select");
    EXPECT_EQ(selection.ability.get(), e.AbilityController()->AbilityAt(0));
    brain.transitionToState("Idle");

    // Bands that leave the ratio uncovered: the ability stays, no speed change in or out.
    selection.selectConfig = {{0.9f, 1.0f, 1, 1.0f}};
    brain.transitionToState("Select");
    EXPECT_EQ(selection.ability.get(), e.AbilityController()->AbilityAt(0));
    EXPECT_FLOAT_EQ(movement.CacheMultipleSpeed(), 1.0f);
    brain.transitionToState("Idle");
    EXPECT_FLOAT_EQ(movement.CacheMultipleSpeed(), 1.0f);
}

}  // namespace
}  // namespace ability_test
