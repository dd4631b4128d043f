/*
 * Binds the per-state action lists to registered field names that are separate strings from the
 * C++ members, so renaming a member alone leaves the registered name as it was.
 */
#include "combat/abilities/AbilityAnimationSetUp.h"

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"

void StateAnimationConfig::describe(engine::FieldList<StateAnimationConfig>& f) {
    f.field("actions", &StateAnimationConfig::actions);
}

void AbilityAnimationSetUp::describe(engine::FieldList<AbilityAnimationSetUp>& f) {
    f.field("state", &AbilityAnimationSetUp::state);
    f.field("prepareState", &AbilityAnimationSetUp::prepareState);
    f.field("cooldownState", &AbilityAnimationSetUp::cooldownState);
    f.field("playingState", &AbilityAnimationSetUp::playingState);
    f.field("readyState", &AbilityAnimationSetUp::readyState);
}
