#pragma once
// Hands the model's root motion to its fighter: on every move of the model's animator the
// animator's delta position becomes the fighter's movement step (CharacterMovement::DeltaMove),
// which the battle's batch move turns into the enemy's stride. With it the animator moves
// nothing itself: fighters are moved by the battle, or by their movement module.
//
// The fighter's build puts one on the object of the model's animator; the movement module is
// found on the fighter at the first move (set-up steps add it after the model is placed).

#include "engine/animation/AnimatorMoveHandler.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class Character;
class CharacterMovement;

class AnimatorBridge : public engine::Component, public engine::AnimatorMoveHandler {
public:
    engine::Ref<Character> owner;

    void onAnimatorMove(engine::Animator& animator) override;

    static void describe(engine::FieldList<AnimatorBridge>& f);

private:
    engine::Ref<CharacterMovement> movement_;
};
