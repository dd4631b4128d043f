#pragma once
// Projectiles home on their targets (homing handler).

#include "combat/projectiles/TravelProjectileController.h"
#include <memory>

#include "combat/projectiles/HomingTargetData.h"

class TravelProjectileTarget : public TravelProjectileControllerAttachSpawner {
public:
    bool passTargetOnBirth = false;
    std::shared_ptr<HomingTargetData> homingData = std::make_shared<HomingTargetData>();
    // One projectile per cached target: projectiles beyond them end on their first frame.
    bool matchCountTarget = false;

    void SetUp(ProjectileAbilityController* controller) override;
    void SetUp(Projectile* projectile, ProjectileAbilityController* controller) override;

    static void describe(engine::FieldList<TravelProjectileTarget>& f);
};
