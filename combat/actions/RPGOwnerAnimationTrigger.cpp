/*
 * Initialization resolves the animators and records which of the two triggers the chosen one has;
 * play and stop then share Set, each passing its trigger name with its own flag. The weapon and
 * graphic animators are kept as references, while the owner's is fetched again at each use.
 */
#include "combat/actions/RPGOwnerAnimationTrigger.h"

#include "combat/actions/ActionTargets.h"
#include "combat/fighter/IAnimator.h"
#include "engine/data/Kinds.h"

void RPGOwnerAnimationTrigger::Initialization(engine::FeedbackPlayer& owner, int index) {
    GameAction::Initialization(owner, index);
    // Both flags are cleared because a missing animator skips the assignments below, and answers
    // from an earlier initialisation would otherwise remain.
    hastStartParameter = false;
    hasStopParameter = false;
    if (targetWeapon) {
        animator = ActionTargets::WeaponAnimator(CombatNode());
        if (const engine::Animator* a = animator.get()) {
            // The empty test comes first, so the animator is not asked about an unset name and the
            // flag is false.
            hastStartParameter = !triggerStart.empty() && a->hasParameter(triggerStart);
            hasStopParameter = !triggerStop.empty() && a->hasParameter(triggerStop);
        }
    } else if (const IAnimator* a = ActionTargets::OwnerAnimator(*this)) {
        hastStartParameter = !triggerStart.empty() && a->HasParameter(triggerStart);
        hasStopParameter = !triggerStop.empty() && a->HasParameter(triggerStop);
    }
    if (targetGraphic) animatorGraphic = ActionTargets::GraphicAnimator(CombatNode());
}

void RPGOwnerAnimationTrigger::Set(const std::string& trigger, bool hasParameter) {
    if (hasParameter) {
        if (targetWeapon) {
            if (engine::Animator* a = animator.get()) a->setTrigger(trigger);
        } else if (IAnimator* a = ActionTargets::OwnerAnimator(*this)) {
            a->SetTrigger(trigger);
        }
    }
    // Stands outside the flag's block: one play can set the same trigger on two animators, and a
    // trigger that the weapon or owner lacks still goes to the graphic.
    if (targetGraphic)
        if (engine::Animator* a = animatorGraphic.get()) a->setTrigger(trigger);
}

void RPGOwnerAnimationTrigger::CustomPlayFeedback(const engine::Vector3&, float) { Set(triggerStart, hastStartParameter); }

void RPGOwnerAnimationTrigger::CustomStopFeedback(const engine::Vector3&, float) { Set(triggerStop, hasStopParameter); }

// The flags and animator references are not copied; a clone works them out in its own
// Initialization.
void RPGOwnerAnimationTrigger::DeepCopy(RPGOwnerAnimationTrigger& instance) {
    instance.targetWeapon = targetWeapon;
    instance.triggerStart = triggerStart;
    instance.triggerStop = triggerStop;
    instance.targetGraphic = targetGraphic;
}

void RPGOwnerAnimationTrigger::describe(engine::FieldList<RPGOwnerAnimationTrigger>& f) {
    f.base<GameAction>();
    f.field("targetWeapon", &RPGOwnerAnimationTrigger::targetWeapon);
    f.field("triggerStart", &RPGOwnerAnimationTrigger::triggerStart);
    f.field("triggerStop", &RPGOwnerAnimationTrigger::triggerStop);
    f.field("targetGraphic", &RPGOwnerAnimationTrigger::targetGraphic);
}

ENGINE_KIND(RPGOwnerAnimationTrigger);
