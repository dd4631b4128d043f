#pragma once
// A projectile set-up record that gives every projectile an ability made on the spot
// (instantData): the ability is created for the projectile, kept alive by the projectile's
// reference when it hangs under a parent that holds references and has no lifetime of its
// own, switched on and, with `trigger`, triggered by triggerMode (Position: at the projectile;
// Caller: aimed at the projectile; Target: not at all). The projectile's end takes its
// reference back, which releases the ability.
//
// Projectile bodies are reused: a new flight of a body first destroys the ability this record
// hung under that body on its last flight, so a body carries only its current flight's one.
// A world ability (not under the body) is pooled and reused instead.

#include <memory>
#include <unordered_map>

#include "combat/actions/ActionEnums.h"
#include "combat/actions/InstantAbilityData.h"
#include "combat/projectiles/BaseProjectileComponent.h"
#include "engine/scene/Object.h"

class AbilityController;

class InstantAbility : public BaseProjectileComponent {
public:
    std::shared_ptr<InstantAbilityData> instantData = std::make_shared<InstantAbilityData>();
    bool trigger = false;
    TriggerAbilityMode triggerMode = TriggerAbilityMode::Normal;

    void SetUp(Projectile* projectile, ProjectileAbilityController* abilityController) override;

    static void describe(engine::FieldList<InstantAbility>& f);

private:
    // The ability last hung under each body by this record.
    std::unordered_map<engine::Ref<Projectile>, engine::Ref<AbilityController>> made_;
    size_t pruneAt_ = 64;
};
