#pragma once
// The simple enemy brain: walks down the field (toward decreasing z), turns toward the hero
// once nearer than z 5, stops within its stop distance and attacks on a cooldown; walks again
// when the hero gets out of reach.
//
// When enabled: not attacking, cooldown 0; walking (0, -1); the three values bound to the
// enemy's stat container; SetDirection again 0.1 s of game time later; and the stop distance
// fixed: d = stopDistance as is up to 2, above that d - 0.5 + a draw in [-1, -0.5]. It is
// never below MinimumStopDistance: the battle pushes every enemy out of the 1-unit ring around
// the hero, so an enemy that had to come nearer could never reach its stop and attack.
//
// Every frame, with a hero (nothing at all while the hero is absent or the enemy is dead):
//   1. nearer than the stop distance (3D): movement off, attacking
//   2. z below 5: SetDirection()
//   3. attacking: a running cooldown counts down by the frame's game time; else, still in
//      reach: cooldown = the constant part of attackCoolDown (its stat binding is not used)
//      and Attack(); out of reach: not attacking, movement on.
// Attack: nothing without an animator or for a dead enemy; with no indexes every ability aims at the hero and
// triggers, otherwise each listed index in order.

#include "combat/fighter/IHeathController.h"
#include "data/stats/RPGValue.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/DynamicArray.h"

class Character;
class CharacterMovement;
class IAnimator;
class StatHolder;

class AIEnemySimple : public engine::Component, public IHeathController {
public:
    static constexpr int SkillTriggerCapacity = 10;
    static constexpr float MinimumStopDistance = 1.2f;
    static constexpr float TurnTowardHeroBelowZ = 5.0f;

    RPGValue stopDistance;
    RPGValue attackCoolDown;
    RPGValue damage;
    DynamicArray<int> skillTrigger{SkillTriggerCapacity};
    engine::Ref<::StatHolder> statHolder;
    engine::Ref<Character> owner;
    engine::Ref<CharacterMovement> characterMovement;
    float coolDown = 0;
    bool attackState = false;
    float stopDistanceFinal = 0;

    // The enemy's animator, read from the fighter each time; null without one.
    IAnimator* animator() const;

    // Below z 5: the unit ground vector toward the hero (zero when nearer than 1e-5), else
    // straight down the field. Nothing below z 5 while the hero is absent.
    void SetDirection();
    void Attack();
    // Waits 0.2 s, then takes the constant part of `damage` from the hero's "Health", the
    // enemy as the source. Nothing in the game starts it.
    engine::Routine ExecuteDamage();

    void OnDeath() override;
    void OnRevive() override {}
    void OnChangeHeath(double, double, Character*, CombatRoot*) override {}

    void onEnable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<AIEnemySimple>& f);

private:
    void Walk(float x, float y);
    void TurnToward(const engine::Vector3& self, const engine::Vector3& to);
};
