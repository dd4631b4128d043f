#pragma once
// Hands the root motion of an animator to the fighter above it: each move of the animator
// becomes the movement module's step (CharacterMovement::DeltaMove). The animator is the one
// on the same object, the movement module the first among the parents, when not set.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorMoveHandler.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class CharacterMovement;

class RootmotionBridge : public engine::Component, public engine::AnimatorMoveHandler {
public:
    engine::Ref<CharacterMovement> _characterMovement;
    engine::Ref<engine::Animator> _animator;

    void onCreate() override;
    void onAnimatorMove(engine::Animator& animator) override;

    static void describe(engine::FieldList<RootmotionBridge>& f);
};
