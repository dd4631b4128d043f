#pragma once
// Emitter set-up record: fans the ability's bursts over an arc with stat-bound counts. Each
// set-up gives the ability object an `ArcCircleParticle` (added once, kept on the pooled
// object) working on the ability's emitter with its own copy of `data`, and applies it.

#include "combat/projectiles/ArcCircleSpawnData.h"
#include "combat/projectiles/IProjectileAbilityComponent.h"

class ArcCircleSpawnConfig : public IProjectileAbilityComponent {
public:
    ArcCircleSpawnData data;

    void SetUp(ProjectileAbilityController* ability) override;

    static void describe(engine::FieldList<ArcCircleSpawnConfig>& f);
};
