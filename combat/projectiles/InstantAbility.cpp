/*
 * Makes an ability for each projectile at set-up and remembers in made_ which one hangs under
 * which body. SetUp runs in a fixed order: clear the body's earlier ability, generate the new one,
 * record it, hand its reference to the parent, then enable and perhaps trigger it.
 */
#include "combat/projectiles/InstantAbility.h"

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/abilities/EffectImpact.h"
#include "combat/actions/AbilitySearch.h"
#include "combat/actions/PooledObjectBehavior.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/Projectile.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

ENGINE_KIND(InstantAbility);

void InstantAbility::SetUp(Projectile* projectile, ProjectileAbilityController*) {
    if (!projectile || !instantData) return;

    const engine::Ref<Projectile> body(projectile);
    // An earlier ability that no longer hangs under this body is only forgotten, not destroyed,
    // since it may be in use elsewhere.
    if (auto it = made_.find(body); it != made_.end()) {
        if (AbilityController* earlier = it->second.get();
            earlier && earlier->transform().isChildOf(projectile->transform())) {
            earlier->sceneObject().setActive(false);
            engine::Object::destroy(&earlier->sceneObject());
        }
        made_.erase(it);
    }

    AbilityController* ability = RPG::Scripts::Core::RPGUltis::GenerateAbility(projectile, *instantData);
    if (!ability) return;
    if (ability->transform().isChildOf(projectile->transform())) {
        if (made_.size() >= pruneAt_) {
            // Entries whose body or ability is gone are dropped only when the map reaches
            // pruneAt_, which keeps the sweep rare: if 40 of 64 entries remain, the next sweep
            // waits for 2 × 40 + 64 = 144.
            std::erase_if(made_, [](const auto& entry) { return !entry.first || !entry.second; });
            pruneAt_ = 2 * made_.size() + 64;
        }
        made_[body] = ability;
    }

    if (!instantData->haveLifeTime)
        if (engine::Transform* parent = ability->transform().parent())
            if (auto* container = parent->sceneObject().getComponent<ISymbioticContainer>())
                if (ISymbiotic* symbiotic = ability->getComponent<ISymbiotic>()) container->AddSymbiotic(symbiotic);

    // Enabling comes before the trigger, so the ability is already switched on when it is asked to
    // act.
    ability->EnableAbility(true);
    if (trigger) AbilitySearch::Trigger(*ability, triggerMode, projectile->transform().position(), projectile);
}

void InstantAbility::describe(engine::FieldList<InstantAbility>& f) {
    f.base<BaseProjectileComponent>();
    f.field("instantData", &InstantAbility::instantData);
    f.field("trigger", &InstantAbility::trigger);
    f.field("triggerMode", &InstantAbility::triggerMode);
}
