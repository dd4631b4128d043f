/*
 * Switches the indicator object on at press and off at release, and does nothing while the
 * reference is empty.
 */
#include "combat/abilities/DirectionControlAbilityController.h"

#include "engine/data/Kinds.h"

void DirectionControlAbilityController::OnPressButton() {
    if (engine::SceneObject* indicator = cacheIndicatorAbility.get()) indicator->setActive(true);
}

void DirectionControlAbilityController::OnUnPressButton() {
    if (engine::SceneObject* indicator = cacheIndicatorAbility.get()) indicator->setActive(false);
}

void DirectionControlAbilityController::describe(engine::FieldList<DirectionControlAbilityController>& f) {
    f.base<ControlAbilityController>();
    // cacheIndicatorAbility is not registered and DeepCopy skips it, so a clone starts without an
    // indicator.
    f.field("rangeSkill", &DirectionControlAbilityController::rangeSkill);
}

ENGINE_KIND(DirectionControlAbilityController);
