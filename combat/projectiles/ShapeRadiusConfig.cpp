/*
 * Sets the radius of a projectile ability's emitter shape from a stat-bound value, read on the
 * original combat root's stats.
 */
#include "combat/projectiles/ShapeRadiusConfig.h"

#include "combat/nodes/CombatRoot.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(ShapeRadiusConfig);

void ShapeRadiusConfig::SetUp(ProjectileAbilityController* ability) {
    engine::ParticleSystem* emitter = ability ? ability->spawner() : nullptr;
    // Without an ability or a built emitter nothing is written, so the emitter has to exist before
    // set-up.
    if (!emitter) return;
    ::CombatRoot* root = ability->CombatRoot();
    ::CombatRoot* original = root ? root->OriginalCombatRoot() : nullptr;
    // A root with no original counts as its own. With no root at all, the value is evaluated with
    // null stats.
    if (!original) original = root;
    IStatContainer* stats = original ? original->StatHolder() : nullptr;
    emitter->shape.radius = static_cast<float>(radius.GetValue(stats));
}

void ShapeRadiusConfig::describe(engine::FieldList<ShapeRadiusConfig>& f) {
    f.base<IProjectileAbilityComponent>();
    f.field("radius", &ShapeRadiusConfig::radius);
}
