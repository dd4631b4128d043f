/*
 * Passes each animator step on to the fighter's movement, and sets up that link on the model's
 * animator.
 */
#include "battle/WalkRootMotion.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Trovek {

void WalkRootMotion::onAnimatorMove(engine::Animator& animator) {
    if (CharacterMovement* m = movement.get()) m->DeltaMove(animator.deltaPosition());
}

void WalkRootMotion::Attach(Character& fighter) {
    engine::SceneObject* model = fighter.modelCharacter.get();
    auto* animator = model ? model->getComponentInChildren<engine::Animator>(true) : nullptr;
    if (!animator) return;
    // Reuses a component that is already there, so attaching twice only renews the movement
    // reference and does not double the steps.
    animator->sceneObject().getOrAddComponent<WalkRootMotion>().movement = fighter.getComponent<CharacterMovement>();
}

}  // namespace Trovek
