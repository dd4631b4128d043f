/*
 * Passes each frame's animated displacement on to the fighter's movement module instead of moving
 * the object itself.
 */
#include "home/RootmotionBridge.h"

#include "combat/fighter/CharacterMovement.h"
#include "engine/data/Kinds.h"

void RootmotionBridge::onCreate() {
    // References already set are kept; the search only fills gaps.
    if (!_animator) _animator = getComponent<engine::Animator>();
    if (!_characterMovement) _characterMovement = getComponentInParent<CharacterMovement>(true);
}

void RootmotionBridge::onAnimatorMove(engine::Animator& animator) {
    // Searches again in case no parent had the module at creation; until one is found, the motion
    // is dropped.
    if (!_characterMovement) _characterMovement = getComponentInParent<CharacterMovement>(true);
    if (CharacterMovement* movement = _characterMovement.get()) movement->DeltaMove(animator.deltaPosition());
}

void RootmotionBridge::describe(engine::FieldList<RootmotionBridge>& f) {
    f.field("_characterMovement", &RootmotionBridge::_characterMovement);
    f.field("_animator", &RootmotionBridge::_animator);
}

ENGINE_KIND(RootmotionBridge);
