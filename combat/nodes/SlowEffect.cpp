/*
 * Turns slowPercent into one speed multiplier: InitData binds the percentage to the causing
 * fighter's stats, OnStart adds the multiplier and OnStop takes it off. isEffect and cacheSlow
 * carry the state between the two.
 */
#include "combat/nodes/SlowEffect.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"

void SlowEffect::InitData(Character* affected, CombatNode* node, EffectItem* effectItem) {
    EffectControllerCommon::InitData(affected, node, effectItem);
    Character* cause = CharacterCause();
    slowPercent = slowPercent.Init(cause ? cause->StatHolder() : nullptr);
}

void SlowEffect::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    if (isEffect || !target || target->IsDead) return;
    // Clamping keeps the multiplier between 0 and 1: 30 gives 0.7, while 130 counts as 100 and
    // gives 0.
    const double percent = std::clamp(slowPercent.GetValue(), 0.0, 100.0);
    cacheSlow = static_cast<float>(1.0 - percent / 100.0);
    if (auto* movement = target->getComponent<CharacterMovement>()) movement->AddMultipleSpeed(cacheSlow);
    isEffect = true;
}

void SlowEffect::OnStop() {
    EffectControllerCommon::OnStop();
    if (!isEffect) return;
    Character* target = AffectedCharacter();
    // Removal uses the stored multiplier, since slowPercent could read differently by now.
    if (auto* movement = target ? target->getComponent<CharacterMovement>() : nullptr)
        movement->RemoveMultipleSpeed(cacheSlow);
    cacheSlow = 0;
    isEffect = false;
}

void SlowEffect::describe(engine::FieldList<SlowEffect>& f) {
    f.base<EffectControllerCommon>();
    f.field("slowPercent", &SlowEffect::slowPercent);
}

ENGINE_KIND(SlowEffect);
