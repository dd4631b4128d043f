#pragma once
// Hands the walk animation's root motion to the fighter's movement as its pending step,
// which the battle's batch move turns into the enemy's stride. Until the walk animation
// drives movement itself, every enemy of a battle gets one on its model's animator.

#include "engine/animation/AnimatorMoveHandler.h"
#include "engine/scene/Component.h"

class Character;
class CharacterMovement;

namespace Trovek {

class WalkRootMotion : public engine::Component, public engine::AnimatorMoveHandler {
public:
    engine::Ref<CharacterMovement> movement;

    void onAnimatorMove(engine::Animator& animator) override;

    // On the animator of the fighter's model (none without a model or an animator).
    static void Attach(Character& fighter);
};

}  // namespace Trovek
