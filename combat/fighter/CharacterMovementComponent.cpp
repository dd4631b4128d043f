/*
 * Copies the configured speed, knock-back, root-motion and normalising values onto the fighter's
 * movement module, adding the module when the object has none, and registers the component kind
 * with its fields.
 */
#include "combat/fighter/CharacterMovementComponent.h"

#include "combat/fighter/CharacterMovement.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void CharacterMovementComponent::SetUp(engine::SceneObject& object) {
    auto& movement = object.getOrAddComponent<CharacterMovement>();
    // A copy of its own: the module binds it to the fighter's stats.
    movement.SpeedMove = RPGValue::Copy(movementSpeed);
    // Set by hand after the copy, so the module's speed ends in the configured mode whatever Copy
    // does with that field.
    movement.SpeedMove.finalMode = movementSpeed.finalMode;
    movement.UpdateAnimator(false);
    movement.AbleKnockBack = AbleKnockBack;
    movement.rootMotionMove = rootMotionMove;
    movement.NormalizeSpeed = NormalizeSpeed;
}

void CharacterMovementComponent::describe(engine::FieldList<CharacterMovementComponent>& f) {
    f.base<CharacterBaseComponent>();
    f.field("movementSpeed", &CharacterMovementComponent::movementSpeed);
    f.field("AbleKnockBack", &CharacterMovementComponent::AbleKnockBack);
    f.field("rootMotionMove", &CharacterMovementComponent::rootMotionMove);
    f.field("NormalizeSpeed", &CharacterMovementComponent::NormalizeSpeed);
}

ENGINE_KIND(CharacterMovementComponent);
