/*
 * Initialization finds out whether the chosen animator has the bool and keeps the answer in
 * hasBoolParameter; play and stop consult that flag and then write through Set. The weapon's
 * animator is kept from initialisation, while the owner's is looked up again on each write.
 */
#include "combat/actions/RPGOwnerAnimationBool.h"

#include "combat/actions/ActionTargets.h"
#include "combat/fighter/IAnimator.h"
#include "engine/data/Kinds.h"

void RPGOwnerAnimationBool::Initialization(engine::FeedbackPlayer& owner, int index) {
    GameAction::Initialization(owner, index);
    // Cleared first because the branches below write it only when they find an animator; a
    // repeated initialisation would otherwise keep the old answer.
    hasBoolParameter = false;
    if (targetWeapon) {
        animator = ActionTargets::WeaponAnimator(CombatNode());
        if (const engine::Animator* a = animator.get(); a && !boolName.empty()) hasBoolParameter = a->hasParameter(boolName);
    } else if (!boolName.empty()) {
        if (const IAnimator* a = ActionTargets::OwnerAnimator(*this)) hasBoolParameter = a->HasParameter(boolName);
    }
}

void RPGOwnerAnimationBool::Set(bool to) {
    if (targetWeapon) {
        if (engine::Animator* a = animator.get()) a->setBool(boolName, to);
    } else if (IAnimator* a = ActionTargets::OwnerAnimator(*this)) {
        a->SetBool(boolName, to);
    }
}

void RPGOwnerAnimationBool::CustomPlayFeedback(const engine::Vector3&, float) {
    if (hasBoolParameter) Set(value);
}

void RPGOwnerAnimationBool::CustomStopFeedback(const engine::Vector3&, float) {
    // Writes the opposite of value, not the state from before play: with value true, a bool that
    // was already true ends up false.
    if (revertValueOnStop && hasBoolParameter) Set(!value);
}

void RPGOwnerAnimationBool::DeepCopy(RPGOwnerAnimationBool& instance) {
    instance.targetWeapon = targetWeapon;
    instance.boolName = boolName;
    instance.value = value;
    instance.revertValueOnStop = revertValueOnStop;
}

void RPGOwnerAnimationBool::describe(engine::FieldList<RPGOwnerAnimationBool>& f) {
    f.base<GameAction>();
    f.field("targetWeapon", &RPGOwnerAnimationBool::targetWeapon);
    f.field("boolName", &RPGOwnerAnimationBool::boolName);
    f.field("value", &RPGOwnerAnimationBool::value);
    f.field("revertValueOnStop", &RPGOwnerAnimationBool::revertValueOnStop);
}

ENGINE_KIND(RPGOwnerAnimationBool);
