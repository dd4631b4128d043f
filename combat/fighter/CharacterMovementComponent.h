#pragma once
// Set-up step: gets or adds the movement module and configures its speed, knock-back and
// root motion.

#include "combat/fighter/CharacterBaseComponent.h"
#include "data/stats/RPGValue.h"

class CharacterMovementComponent : public CharacterBaseComponent {
public:
    RPGValue movementSpeed;
    bool AbleKnockBack = true;
    bool rootMotionMove = false;
    float NormalizeSpeed = 1;

    void SetUp(engine::SceneObject& object) override;

    static void describe(engine::FieldList<CharacterMovementComponent>& f);
};
