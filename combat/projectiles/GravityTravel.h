#pragma once
// Projectiles fall with gravity and bounce off the ground. The bounce of the emitter is a
// fixed 0.2: the bounce field is carried but not applied.

#include "combat/projectiles/TravelProjectileController.h"

class GravityTravel : public TravelProjectileControllerAttachSpawner {
public:
    float gravity = 1;
    float bounce = 1;  // not applied
    float friction = 1;

    using TravelProjectileController::SetUp;
    void SetUp(ProjectileAbilityController* controller) override;

    static void describe(engine::FieldList<GravityTravel>& f);
};
