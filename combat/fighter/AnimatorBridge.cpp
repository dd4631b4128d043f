#include "combat/fighter/AnimatorBridge.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/animation/Animator.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

void AnimatorBridge::onAnimatorMove(engine::Animator& animator) {
    if (!movement_)
        if (Character* fighter = owner.get()) movement_ = fighter->getComponent<CharacterMovement>();
    if (CharacterMovement* movement = movement_.get()) movement->DeltaMove(animator.deltaPosition());
}

// The owner is set by the fighter's build; a copied model gets it again there.
void AnimatorBridge::describe(engine::FieldList<AnimatorBridge>&) {}

ENGINE_KIND(AnimatorBridge);
