#pragma once
// Gives each projectile a target finder (added on first set-up, reused with the pooled body)
// that reads this config's settings record itself: every projectile of the ability shares it.

#include <memory>

#include "combat/projectiles/AIFindTargetInRangeData.h"
#include "combat/projectiles/BaseProjectileComponent.h"

class AIFindTargetConfig : public BaseProjectileComponent {
public:
    std::shared_ptr<AIFindTargetInRangeData> findTargetData = AIFindTargetInRangeData::Default();

    void SetUp(Projectile* projectile, ProjectileAbilityController* abilityController) override;

    static void describe(engine::FieldList<AIFindTargetConfig>& f);
};
