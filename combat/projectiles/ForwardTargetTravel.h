#pragma once
// Projectiles are launched at their target (by direction) by the forward-to-target handler.

#include "combat/projectiles/TravelProjectileController.h"
#include "engine/math/Vector3.h"

class ForwardTargetTravel : public TravelProjectileControllerAttachSpawner {
public:
    engine::Vector3 offset;

    void SetUp(ProjectileAbilityController* controller) override;
    // Target abilities: entry Index of the cached targets (else the current ones); the target
    // point is the direction to it. Without targets, the direction to the first cached point.
    void SetUp(Projectile* projectile, ProjectileAbilityController* controller) override;

    // The shared direction rule of the forward and boomerang travels.
    static void AimByDirection(Projectile* projectile, ProjectileAbilityController* controller);

    static void describe(engine::FieldList<ForwardTargetTravel>& f);
};
