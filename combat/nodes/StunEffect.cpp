/*
 * Holds the fighter in place by adding a 0 speed multiplier at the start and taking that same 0
 * off at the stop.
 */
#include "combat/nodes/StunEffect.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/data/Kinds.h"

void StunEffect::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    auto* movement = target ? target->getComponent<CharacterMovement>() : nullptr;
    if (!movement) return;
    movement->AddMultipleSpeed(0);
    added_ = true;
}

void StunEffect::OnStop() {
    EffectControllerCommon::OnStop();
    // Without a movement component at the start nothing was added, and this flag keeps the stop
    // from removing another effect's 0.
    if (!added_) return;
    added_ = false;
    Character* target = AffectedCharacter();
    if (auto* movement = target ? target->getComponent<CharacterMovement>() : nullptr) movement->RemoveMultipleSpeed(0);
}

void StunEffect::describe(engine::FieldList<StunEffect>& f) { f.base<EffectControllerCommon>(); }

ENGINE_KIND(StunEffect);
