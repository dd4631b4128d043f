/*
 * Declares a travel with two set-up steps, one for the emitter and one for each projectile, which
 * both draw on the same homing data.
 */
#pragma once
// Projectiles home on the ability's target point (point-homing handler).

#include "combat/projectiles/TravelProjectileController.h"
#include <memory>

#include "combat/projectiles/HomingPointData.h"

class TravelProjectileTargetPoint : public TravelProjectileControllerAttachSpawner {
public:
    // Must stay non-null, since the per-projectile SetUp reads it directly.
    std::shared_ptr<HomingPointData> homingData = std::make_shared<HomingPointData>();

    void SetUp(ProjectileAbilityController* controller) override;
    void SetUp(Projectile* projectile, ProjectileAbilityController* controller) override;

    static void describe(engine::FieldList<TravelProjectileTargetPoint>& f);
};
