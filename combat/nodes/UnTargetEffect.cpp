#include "combat/nodes/UnTargetEffect.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/data/Kinds.h"

void UnTargetEffect::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    if (!target) return;
    previousTargetAble_ = target->IsTargetAble;
    target->IsTargetAble = false;
    if (auto* movement = target->getComponent<CharacterMovement>()) {
        previousRootMotion_ = movement->rootMotionMove;
        movement->rootMotionMove = false;
        movement->AddMultipleSpeed(2);
    }
    added_ = true;
}

void UnTargetEffect::OnStop() {
    EffectControllerCommon::OnStop();
    if (!added_) return;
    added_ = false;
    Character* target = AffectedCharacter();
    if (!target) return;
    target->IsTargetAble = previousTargetAble_;
    if (auto* movement = target->getComponent<CharacterMovement>()) {
        movement->rootMotionMove = previousRootMotion_;
        movement->RemoveMultipleSpeed(2);
    }
}

void UnTargetEffect::describe(engine::FieldList<UnTargetEffect>& f) { f.base<EffectControllerCommon>(); }

ENGINE_KIND(UnTargetEffect);
