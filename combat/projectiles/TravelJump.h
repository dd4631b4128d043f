#pragma once
// Projectiles jump in an arc to the first cached target with a ProjectileMoveJump, free of
// their particles (so a particle's death does not end them). The arc height is the distance
// divided by `height` (at least minHeight); the time is manual or distance / projectile
// speed. Without a cached target the travel does nothing.

#include "combat/projectiles/TravelProjectileController.h"

class TravelJump : public TravelProjectileController {
public:
    float height = 5;
    float minHeight = 0.5f;
    bool manualTimeJump = false;
    float timeJump = 0;

    using TravelProjectileController::SetUp;
    void SetUp(Projectile* projectile, ProjectileAbilityController* controller) override;

    static void describe(engine::FieldList<TravelJump>& f);
};
