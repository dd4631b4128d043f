/*
 * Hands a blackboard to the extra actions of a configured status effect and registers the fields
 * that content fills in.
 */
#include "combat/abilities/EffectInstance.h"

#include "combat/actions/GameAction.h"
#include "combat/nodes/EffectItem.h"
#include "combat/nodes/IBaseEffectController.h"
#include "engine/data/Fields.h"

void EffectInstance::BlackBoard(IBlackBoard* value) {
    _blackBoard = value;
    // A null clears only this object's reference; the actions keep the last one they were given.
    if (!value) return;
    for (const auto& action : actionOnEffect)
        if (action) action->BlackBoard(value);
}

EffectItem* EffectInstance::Effect() const { return effect.get(); }

void EffectInstance::describe(engine::FieldList<EffectInstance>& f) {
    f.field("effect", &EffectInstance::effect);
    f.field("effectController", &EffectInstance::effectController);
    f.field("actionOnEffect", &EffectInstance::actionOnEffect);
}
