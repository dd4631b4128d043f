/*
 * Passes the arc settings from the record to the component on the ability's owner, and does
 * nothing when there is no ability or no controller.
 */
#include "combat/projectiles/ArcCircleSpawnConfig.h"

#include "combat/abilities/AbilityController.h"
#include "combat/projectiles/ArcCircleParticle.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(ArcCircleSpawnConfig);

void ArcCircleSpawnConfig::SetUp(ProjectileAbilityController* ability) {
    AbilityController* owner = ability ? ability->controller() : nullptr;
    if (!owner) return;
    auto& arc = owner->sceneObject().getOrAddComponent<ArcCircleParticle>();
    // The emitter and the data must both be in place before UpdateData(), which reads them at
    // once.
    arc._ps = ability->spawner();
    arc.data = data.Clone();
    arc.UpdateData();
}

void ArcCircleSpawnConfig::describe(engine::FieldList<ArcCircleSpawnConfig>& f) {
    f.base<IProjectileAbilityComponent>();
    f.field("data", &ArcCircleSpawnConfig::data);
}
