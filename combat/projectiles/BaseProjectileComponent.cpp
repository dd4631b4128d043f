#include "combat/projectiles/BaseProjectileComponent.h"

#include "combat/nodes/CombatRoot.h"
#include "combat/projectiles/Projectile.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"

// The projectile hangs under the ability's root by now, so its root is the ability's.
void BaseProjectileComponent::SetUpComponent(Projectile* projectile, ProjectileAbilityController* abilityController) {
    if (!projectile) return;
    ::CombatRoot* root = projectile->CombatRoot();
    IStatContainer* stats = root ? root->StatHolder() : nullptr;
    if (enableProjectile.GetValue(stats) > 0) SetUp(projectile, abilityController);
}

void BaseProjectileComponent::describe(engine::FieldList<BaseProjectileComponent>& f) {
    f.base<IProjectileComponent>();
    f.field("enableProjectile", &BaseProjectileComponent::enableProjectile);
}
