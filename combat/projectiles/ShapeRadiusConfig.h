#pragma once
// Emitter set-up record: the emitter's shape radius read from a stat-bound value on the
// stats of the ability root's original root (the weapon's own tree when the ability hangs
// under another node).

#include "combat/projectiles/IProjectileAbilityComponent.h"
#include "data/stats/RPGValue.h"

class ShapeRadiusConfig : public IProjectileAbilityComponent {
public:
    RPGValue radius;

    void SetUp(ProjectileAbilityController* ability) override;

    static void describe(engine::FieldList<ShapeRadiusConfig>& f);
};
