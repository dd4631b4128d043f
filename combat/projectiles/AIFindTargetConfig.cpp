/*
 * Points the projectile's target finder at this config's findTargetData. The pointer is assigned
 * at each set-up, so a finder that is already there takes these settings too; without a projectile
 * nothing happens.
 */
#include "combat/projectiles/AIFindTargetConfig.h"

#include "combat/projectiles/AIFindTargetInRange.h"
#include "combat/projectiles/Projectile.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(AIFindTargetConfig);

void AIFindTargetConfig::SetUp(Projectile* projectile, ProjectileAbilityController*) {
    if (!projectile) return;
    auto& finder = projectile->sceneObject().getOrAddComponent<AIFindTargetInRange>();
    finder.findTargetData = findTargetData;
}

void AIFindTargetConfig::describe(engine::FieldList<AIFindTargetConfig>& f) {
    f.base<BaseProjectileComponent>();
    f.field("findTargetData", &AIFindTargetConfig::findTargetData);
}
