/*
 * Prepares a fighter's health: finds or adds the HealthBehavior, gives it an attribute, copies the
 * death settings to the Character, builds the feedback players and then initialises it.
 */
#include "combat/fighter/HealthComponent.h"

#include "combat/actions/GameAction.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/HealthBehavior.h"
#include "combat/nodes/RPGUltis.h"
#include "data/GameDatabase.h"
#include "engine/data/Kinds.h"

using RPG::Scripts::Core::RPGUltis;

void HealthComponent::SetUp(engine::SceneObject& object) {
    auto& health = object.getOrAddComponent<HealthBehavior>();
    AttributeItem* item = attributeItem.get();
    // The database is asked only when no attribute is configured; without a database the attribute
    // stays null.
    if (!item)
        if (auto* database = GameDatabase::Instance().get())
            item = database->GetItem<AttributeItem>("Health", "Attribute");
    health.attribute = item;
    Character* owner = object.getComponent<Character>();
    // An object without a Character skips these settings, yet its players below are still built,
    // with a null owner.
    if (owner) {
        owner->DestroyOnDeath = _destroyOnDeath;
        owner->DelayDestroy = delayDestroy;
        owner->hideModelOnDeath = hideModelOnDeath;
    }
    // The present player is passed in and replaced by the result; an empty action list leaves it
    // as it was.
    if (!deathAction.empty())
        health.OnDeathFeedbacks = RPGUltis::GenerateRPGPlayer(health.OnDeathFeedbacks.get(), owner, deathAction);
    if (!damageAction.empty())
        health.OnDamageFeedbacks = RPGUltis::GenerateRPGPlayer(health.OnDamageFeedbacks.get(), owner, damageAction);
    // Comes last, so that Init runs with the attribute and both players already in place.
    health.Init();
}

void HealthComponent::describe(engine::FieldList<HealthComponent>& f) {
    f.base<CharacterBaseComponent>();
    f.field("attributeItem", &HealthComponent::attributeItem);
    f.field("_destroyOnDeath", &HealthComponent::_destroyOnDeath);
    f.field("delayDestroy", &HealthComponent::delayDestroy);
    f.field("hideModelOnDeath", &HealthComponent::hideModelOnDeath);
    f.field("deathAction", &HealthComponent::deathAction);
    f.field("reviveAction", &HealthComponent::reviveAction);
    f.field("dodgeAction", &HealthComponent::dodgeAction);
    f.field("immortalAction", &HealthComponent::immortalAction);
    f.field("damageAction", &HealthComponent::damageAction);
}

ENGINE_KIND(HealthComponent);
