/*
 * Drives one enemy through three shared values: attackState, coolDown and the stop distance fixed
 * on enable. onEnable caches the sibling components, binds the stats and starts the walk; onUpdate
 * then steers, stops and calls Attack, which fires abilities through the fighter's controller.
 * Once stopped, the enemy gets its movement back only when the cooldown has run out and the hero
 * is out of reach, so it waits out the cooldown standing.
 */
#include "combat/fighter/AIEnemySimple.h"

#include <cmath>

#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {
Character* hero() { return Trovek::GlobalBattleVariable::MainPlayer.get(); }
}  // namespace

IAnimator* AIEnemySimple::animator() const {
    const Character* fighter = owner.get();
    return fighter ? fighter->animatorModel() : nullptr;
}

void AIEnemySimple::onEnable() {
    attackState = false;
    coolDown = 0;
    characterMovement = sceneObject().getComponent<CharacterMovement>();
    // Needs the movement reference fetched just above, since Walk does nothing without one.
    Walk(0, -1);
    statHolder = sceneObject().getComponent<::StatHolder>();
    owner = sceneObject().getComponent<Character>();
    ::StatHolder* stats = statHolder.get();
    // Init hands back the bound value, so the result must be stored before the stop distance is
    // computed from it below.
    stopDistance = stopDistance.Init(stats);
    attackCoolDown = attackCoolDown.Init(stats);
    damage = damage.Init(stats);
    invoke("SetDirection", 0.1f, [this] { SetDirection(); });

    const float d = static_cast<float>(stopDistance.GetValue());
    // With d = 5 the result lies between 3.5 and 4, so equal enemies stop at different distances.
    // With d = 2.1 it lies between 0.6 and 1.1, which the next line raises to 1.2.
    stopDistanceFinal = d <= 2 ? d : d - 0.5f + engine::Random::range(-1.0f, -0.5f);
    if (stopDistanceFinal < MinimumStopDistance) stopDistanceFinal = MinimumStopDistance;
}

void AIEnemySimple::SetDirection() {
    const engine::Vector3 self = transform().position();
    if (self.z >= TurnTowardHeroBelowZ) {
        Walk(0, -1);
        return;
    }
    const Character* target = hero();
    if (!target) return;
    TurnToward(self, target->transform().position());
}

void AIEnemySimple::TurnToward(const engine::Vector3& self, const engine::Vector3& to) {
    const float dx = to.x - self.x;
    const float dz = to.z - self.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Avoids dividing by zero when both share one ground spot. Otherwise the vector is normalised:
    // dx 3 and dz -4 give Walk(0.6, -0.8).
    if (length < 1e-5f) Walk(0, 0);
    else Walk(dx / length, dz / length);
}

void AIEnemySimple::onUpdate() {
    Character* target = hero();
    if (!target) return;
    // Dead until revived: a corpse in reach must not start another attack.
    if (const Character* self = owner.get(); self && self->IsDead) return;
    // Nothing before the attack moves either of them: their places are read once.
    const engine::Vector3 self = transform().position();
    const engine::Vector3 to = target->transform().position();
    // Reach includes the height difference, while turning uses x and z alone.
    const bool inReach = engine::Vector3::distance(self, to) < stopDistanceFinal;
    if (inReach) {
        if (CharacterMovement* movement = characterMovement.get()) movement->EnableMove(false);
        attackState = true;
    }
    if (self.z < TurnTowardHeroBelowZ) TurnToward(self, to);
    if (!attackState) return;
    // The frame that uses up the cooldown does not attack: with 0.02 s left and 0.05 s frames,
    // this one ends at -0.03 and the next one attacks if the hero is in reach.
    if (coolDown > 0) {
        coolDown -= engine::Time::deltaTime();
    } else if (inReach) {
        // Set before Attack, so the wait also runs when Attack returns early, for instance without
        // an animator.
        coolDown = static_cast<float>(attackCoolDown.Value());
        Attack();
    } else {
        attackState = false;
        if (CharacterMovement* movement = characterMovement.get()) movement->EnableMove(true);
    }
}

void AIEnemySimple::Attack() {
    // The animator is only a gate; nothing is played on it here.
    if (!animator()) return;
    Character* target = hero();
    Character* fighter = owner.get();
    if (fighter && fighter->IsDead) return;
    CharacterAbilityController* skills = fighter ? fighter->AbilityController() : nullptr;
    if (!skills) return;
    if (skillTrigger.Count() == 0) {
        // Aiming comes before triggering in both branches, so abilities fire at the current hero
        // and not at an earlier target.
        skills->SelectTarget(target);
        skills->TriggerAll();
        return;
    }
    for (int i = 0; i < skillTrigger.Count(); ++i) {
        const int index = skillTrigger[i];
        skills->SelectTarget(index, target);
        skills->TriggerAbilityIndex(index);
    }
}

engine::Routine AIEnemySimple::ExecuteDamage() {
    co_await engine::WaitForSeconds{0.2f};
    // Looked up after the wait, so a hero who is gone by then takes no damage.
    Character* target = hero();
    ::StatHolder* stats = target ? target->StatHolder() : nullptr;
    if (stats) stats->ModifyAttribute("Health", -damage.Value(), owner.get(), &sceneObject());
}

// onUpdate skips a dead enemy, so an attack state left set would stay frozen and resume after a
// revival.
void AIEnemySimple::OnDeath() {
    attackState = false;
    coolDown = 0;
}

void AIEnemySimple::Walk(float x, float y) {
    if (CharacterMovement* movement = characterMovement.get()) movement->SetDirection(x, y);
}

void AIEnemySimple::describe(engine::FieldList<AIEnemySimple>& f) {
    f.field("stopDistance", &AIEnemySimple::stopDistance);
    f.field("attackCoolDown", &AIEnemySimple::attackCoolDown);
    f.field("damage", &AIEnemySimple::damage);
}

ENGINE_KIND(AIEnemySimple);
