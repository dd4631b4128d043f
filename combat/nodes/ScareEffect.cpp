/*
 * Reverses the fighter's movement by adding a -1 speed multiplier at the start and taking the same
 * value off at the stop.
 */
#include "combat/nodes/ScareEffect.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/data/Kinds.h"

void ScareEffect::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    auto* movement = target ? target->getComponent<CharacterMovement>() : nullptr;
    if (!movement) return;
    movement->AddMultipleSpeed(-1);
    added_ = true;
}

void ScareEffect::OnStop() {
    EffectControllerCommon::OnStop();
    // added_ is set only after a movement component took the multiplier, so a stop without it
    // leaves other effects' multipliers alone.
    if (!added_) return;
    added_ = false;
    Character* target = AffectedCharacter();
    if (auto* movement = target ? target->getComponent<CharacterMovement>() : nullptr) movement->RemoveMultipleSpeed(-1);
}

void ScareEffect::describe(engine::FieldList<ScareEffect>& f) { f.base<EffectControllerCommon>(); }

ENGINE_KIND(ScareEffect);
