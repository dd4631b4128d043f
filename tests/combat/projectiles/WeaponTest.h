#pragma once
// Fixture for the projectile ability tests: a hero's weapon (an ability object with its own
// combat root, owned by the fighter and adding to its stats) firing the given projectile
// kind at its targets, with a damage of 10 on every impact.
#include <memory>
#include <string>

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/nodes/CombatTest.h"
#include "combat/projectiles/ForwardTargetTravel.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "data/stats/StatHolder.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Transform.h"

namespace combat_test {

class WeaponTest : public CombatTest {
protected:
    struct Weapon {
        AbilityController* controller = nullptr;
        ProjectileAbilityController* kind = nullptr;
        CombatRoot* root = nullptr;
        AbilityItem* item = nullptr;
    };

    // A kind firing `count` projectiles per volley at 10 units per second for 2 seconds.
    std::shared_ptr<ProjectileAbilityController> prototype(int count = 1) {
        auto kind = std::make_shared<ProjectileAbilityController>();
        Burst b;
        b.m_Count = engine::MinMaxCurve(float(count));
        kind->data->spawnConfigure.burst = {b};
        kind->data->spawnConfigure.ShapeModule(false);
        kind->data->projectileSpeed = RPGValue(10.0);
        kind->data->projectileLifeTime = RPGValue(2.0);
        kind->data->travelType = std::make_shared<ForwardTargetTravel>();
        return kind;
    }

    // Prepares for 0.05 s, plays for 0.1 s and cools down for 0.5 s; collides with enemies.
    Weapon weapon(Character& hero, std::shared_ptr<ProjectileAbilityController> kind, const std::string& id = "Bolt") {
        AbilityItem& item = this->item<AbilityItem>(id, &category("Ability"));
        ActiveAbilitySetup& setup = *item.abilityType;
        setup.abilityTypeInfo = kind;
        setup.requireInput = RequireInput::Target;
        setup.autoActive = true;
        setup.burstMode = true;
        setup.prepareTime = RPGValue(0.05);
        setup.duration = RPGValue(0.1);
        setup.coolDown = RPGValue(0.5);
        auto& impact = *setup.impactAndCollisionSetUp;
        impact.impactType = ImpactType::Collision;
        impact.collisionConfigure->buildCollider = true;
        impact.collisionConfigure->radius = 0.3f;
        impact.impactConfigure->maskHit = impact.impactConfigure->maskImpactTarget = engine::Layers::mask({"Enemy"});

        engine::SceneObject& object = engine::SceneObject::create(id, hero.transform());
        auto& root = object.addComponent<CombatRoot>();
        root.Initialization(&hero);
        root.StatHolder()->ParentLinked(hero.StatHolder());  // an ability root's stats add to the owner's
        Weapon w;
        w.controller = setup.Init(object);
        w.controller->Initialization(&item);
        w.kind = dynamic_cast<ProjectileAbilityController*>(w.controller->abilityControler.get());
        w.root = &root;
        w.item = &item;
        auto hit = std::make_shared<Impact>();
        hit->effects.push_back(castOf(damageItem(id + "Damage", 10)));
        root.effectImpacts.push_back(hit);
        return w;
    }
};

}  // namespace combat_test
