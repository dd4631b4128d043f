/*
 * Looks the owner's animator up on each play and starts one randomly chosen state on it, keeping
 * nothing between plays.
 */
#include "combat/actions/RPGOwnerAnimationPlay.h"

#include "combat/actions/ActionTargets.h"
#include "combat/fighter/IAnimator.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"

void RPGOwnerAnimationPlay::CustomPlayFeedback(const engine::Vector3&, float) {
    if (animState.empty()) return;
    IAnimator* animator = ActionTargets::OwnerAnimator(*this);
    if (!animator) return;
    // The empty test above guarantees at least one entry; with two names the index is 0 or 1.
    const int index = engine::Random::range(0, static_cast<int>(animState.size()));
    animator->PlayAnim(animState[static_cast<size_t>(index)], 0);
}

// The two flags that playing ignores are copied as well, so a clone carries the same settings as
// its prototype.
void RPGOwnerAnimationPlay::DeepCopy(RPGOwnerAnimationPlay& instance) {
    instance.targetWeapon = targetWeapon;
    instance.animState = animState;
    instance.targetGraphic = targetGraphic;
}

void RPGOwnerAnimationPlay::describe(engine::FieldList<RPGOwnerAnimationPlay>& f) {
    f.base<GameAction>();
    f.field("targetWeapon", &RPGOwnerAnimationPlay::targetWeapon);
    f.field("animState", &RPGOwnerAnimationPlay::animState);
    f.field("targetGraphic", &RPGOwnerAnimationPlay::targetGraphic);
}

ENGINE_KIND(RPGOwnerAnimationPlay);
