/*
 * Makes a projectile's body able to count hits and die of them. Set-up puts a health behaviour and
 * a stat holder on the body, links the two, finds or creates the "Health" attribute, and only then
 * initialises the health.
 */
#include "combat/projectiles/ProjectileHealthConfig.h"

#include "combat/actions/GameAction.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/HealthBehavior.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/Projectile.h"
#include "data/GameDatabase.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(ProjectileHealthConfig);

void ProjectileHealthConfig::BlackBoard(IBlackBoard* value) {
    _blackBoard = value;
    // Empty slots in the action list are tolerated and skipped.
    for (const auto& action : deathProjectileActions)
        if (action) action->BlackBoard(value);
}

void ProjectileHealthConfig::SetUp(Projectile* projectile, ProjectileAbilityController*) {
    engine::SceneObject& o = projectile->sceneObject();
    // Get-or-add matters for pooled bodies: a second set-up finds the components of the first
    // instead of stacking new ones.
    auto& health = o.getOrAddComponent<HealthBehavior>();
    auto& holder = o.getOrAddComponent<StatHolder>();
    GameDatabase* database = GameDatabase::Instance().get();
    // With no database or no such item, the attribute stays null and no instance is made, yet the
    // health is still linked and initialised.
    AttributeItem* item = database ? database->GetItem<AttributeItem>("Health") : nullptr;
    health.attribute = item;
    health.statHolder = &holder;
    projectile->_selfHealth = &health;

    // A reused body already holds the instance, so the lookup by ID prevents a duplicate entry.
    AttributeInstance* instance = item ? holder.GetAttribute(item->ID) : nullptr;
    if (!instance && item) {
        auto fresh = std::make_unique<AttributeInstance>();
        fresh->attribute = item;
        fresh->initValue = countHitObject;
        fresh->maxValue = countHitObject;
        // The raw pointer is taken before the move empties `fresh`; the heap object itself stays
        // where it is, so `instance` remains valid.
        instance = fresh.get();
        holder.Attributes().push_back(std::move(fresh));
    }
    // Runs for new and reused instances alike, and before health.Init(), which then starts with an
    // initialised attribute.
    if (instance) instance->Init(&holder, false);
    health.Init();
    if (!deathProjectileActions.empty())
        health.OnDeathFeedbacks = RPG::Scripts::Core::RPGUltis::GenerateRPGPlayer(health.OnDeathFeedbacks.get(),
                                                                                   projectile, deathProjectileActions);
}

void ProjectileHealthConfig::describe(engine::FieldList<ProjectileHealthConfig>& f) {
    f.base<BaseProjectileComponent>();
    f.field("countHitObject", &ProjectileHealthConfig::countHitObject);
    f.field("deathProjectileActions", &ProjectileHealthConfig::deathProjectileActions);
}
