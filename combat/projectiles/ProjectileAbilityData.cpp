/*
 * Gives the settings record its starting pooling selector and travel type, and ties each setting
 * to the text key it is described by. Scalar defaults sit in the header, so only the two
 * polymorphic members need code here.
 */
#include "combat/projectiles/ProjectileAbilityData.h"

#include "combat/actions/GameAction.h"
#include "combat/projectiles/ForwardTravel.h"
#include "combat/projectiles/SimplePoolingSelectorObject.h"
#include "engine/data/Fields.h"

// Both pointers start non-null, so a record that sets neither still pools its bodies and flies
// forward. Each record makes its own pair, which the prototype and its clones then share along
// with the record.
ProjectileAbilityData::ProjectileAbilityData()
    : poolObject(std::make_shared<SimplePoolingSelectorObject>()), travelType(std::make_shared<ForwardTravel>()) {
}

// A setting missing from this list stays unknown to whatever walks the fields and keeps its
// constructed value, so a new member needs a line here too. The keys are plain strings: renaming a
// member does not rename its key.
void ProjectileAbilityData::describe(engine::FieldList<ProjectileAbilityData>& f) {
    f.field("spawnMode", &ProjectileAbilityData::spawnMode);
    f.field("spawner", &ProjectileAbilityData::spawner);
    f.field("spawnConfigure", &ProjectileAbilityData::spawnConfigure);
    f.field("spawnerSpaceMode", &ProjectileAbilityData::spawnerSpaceMode);
    f.field("clearWhenStop", &ProjectileAbilityData::clearWhenStop);
    f.field("projectileWorldSpace", &ProjectileAbilityData::projectileWorldSpace);
    f.field("projectileSpeed", &ProjectileAbilityData::projectileSpeed);
    f.field("delayDestroy", &ProjectileAbilityData::delayDestroy);
    f.field("projectileLifeTime", &ProjectileAbilityData::projectileLifeTime);
    f.field("durationBindingPLT", &ProjectileAbilityData::durationBindingPLT);
    f.field("ignoreModeProjectile", &ProjectileAbilityData::ignoreModeProjectile);
    f.field("linkedIfParentIsNode", &ProjectileAbilityData::linkedIfParentIsNode);
    f.field("poolObject", &ProjectileAbilityData::poolObject);
    f.field("scaleProjectile", &ProjectileAbilityData::scaleProjectile);
    f.field("impactTargetOnDestroy", &ProjectileAbilityData::impactTargetOnDestroy);
    f.field("projectileComponents", &ProjectileAbilityData::projectileComponents);
    f.field("onSpawnProjectileActions", &ProjectileAbilityData::onSpawnProjectileActions);
    f.field("onDestroyAction", &ProjectileAbilityData::onDestroyAction);
    f.field("onDeathAction", &ProjectileAbilityData::onDeathAction);
    f.field("travelType", &ProjectileAbilityData::travelType);
    f.field("components", &ProjectileAbilityData::components);
}
