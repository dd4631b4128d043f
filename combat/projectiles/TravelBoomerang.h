#pragma once
// Projectiles fly out toward their target, stop, and come back to the owner.

#include "combat/projectiles/TravelProjectileController.h"
#include <memory>

#include "combat/projectiles/BoomerangData.h"

class TravelBoomerang : public TravelProjectileControllerAttachSpawner {
public:
    std::shared_ptr<BoomerangData> boomerangData = std::make_shared<BoomerangData>();

    void SetUp(ProjectileAbilityController* controller) override;
    void SetUp(Projectile* projectile, ProjectileAbilityController* controller) override;

    static void describe(engine::FieldList<TravelBoomerang>& f);
};
