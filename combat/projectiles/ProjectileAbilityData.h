#pragma once
// Settings of a projectile ability, shared by the prototype kind and every clone (never
// copied). Stat-bound values are read on the ability root's stats each time.

#include <memory>
#include <vector>

#include "combat/abilities/SpaceMode.h"
#include "combat/nodes/GameActionList.h"
#include "combat/projectiles/IProjectileAbilityComponent.h"
#include "combat/projectiles/IProjectileComponent.h"
#include "combat/projectiles/PatternSpawn.h"
#include "combat/projectiles/PoolingSelectorObject.h"
#include "combat/projectiles/ProjectileImpactIgnoreSyncMode.h"
#include "combat/projectiles/SpawnerMode.h"
#include "combat/projectiles/TravelProjectileController.h"
#include "data/stats/RPGValue.h"
#include "engine/assets/ObjectTemplate.h"

struct ProjectileAbilityData {
    ProjectileAbilityData();

    SpawnerMode spawnMode = SpawnerMode::Manual;
    engine::Ref<engine::ObjectTemplate> spawner;  // the emitter template of Template mode
    PatternSpawn spawnConfigure;
    SpaceMode spawnerSpaceMode = SpaceMode::Free;
    bool clearWhenStop = false;
    bool projectileWorldSpace = true;
    RPGValue projectileSpeed{15.0};
    float delayDestroy = 0;
    RPGValue projectileLifeTime{5.0};
    bool durationBindingPLT = false;  // nothing reads it
    ProjectileImpactIgnoreSyncMode ignoreModeProjectile = ProjectileImpactIgnoreSyncMode::Self;
    bool linkedIfParentIsNode = false;
    std::shared_ptr<PoolingSelectorObject> poolObject;
    RPGValue scaleProjectile{1.0};
    bool impactTargetOnDestroy = false;
    std::vector<std::shared_ptr<IProjectileComponent>> projectileComponents;
    GameActionList onSpawnProjectileActions;
    GameActionList onDestroyAction;
    GameActionList onDeathAction;
    std::shared_ptr<TravelProjectileController> travelType;
    std::vector<std::shared_ptr<IProjectileAbilityComponent>> components;

    static void describe(engine::FieldList<ProjectileAbilityData>& f);
};
