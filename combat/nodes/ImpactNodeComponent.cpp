/*
 * Looks up neighbouring components lazily: each getter searches only while its cached reference is
 * empty, so a miss is searched again on the next call.
 */
#include "combat/nodes/ImpactNodeComponent.h"

#include "combat/nodes/CombatNode.h"
#include "combat/projectiles/Projectile.h"
#include "engine/data/Kinds.h"

::CombatNode* ImpactNodeComponent::ImpactNode() {
    if (!_impact) _impact = getComponent<::CombatNode>();
    return _impact.get();
}

::Projectile* ImpactNodeComponent::projectile() {
    if (!_projectile) _projectile = getComponent<::Projectile>();
    return _projectile.get();
}

void ImpactNodeComponent::describe(engine::FieldList<ImpactNodeComponent>&) {}

ENGINE_KIND(ImpactNodeComponent);
