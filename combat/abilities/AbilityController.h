#pragma once
// One ability instance: a scene object with this controller and the CombatRoot of its node
// tree. It is built from an AbilityItem (Initialization), holds its own clone of the item's
// ability kind and passive part, and forwards triggers, targets and its per-frame step to the
// kind. Without a kind (a passive-only item) every kind operation does nothing and reads give
// null or the zero point.
//
// Life: instantiated or taken from a pool and given Key, sourceObject and AbilityItem by its
// creator; Initialization(item) builds it in state None with its node behaviours off;
// EnableAbility(true) starts it, EnableAbility(false) or a despawn stops it; destroying the
// object destroys the graphic. Re-running Initialization on a reused controller keeps its
// clones and graphic, copies the settings again and resets the state to None.

#include <memory>
#include <string>
#include <vector>

#include "combat/abilities/AbilityAnimationState.h"
#include "combat/abilities/IAbilityController.h"
#include "combat/abilities/IPassiveAbility.h"
#include "combat/abilities/IndicatorController.h"
#include "combat/projectiles/IReceiveTarget.h"
#include "engine/pool/IPoolListener.h"
#include "framework/TimeControlBehavior.h"

namespace engine {
template <class T>
class FieldList;
}

class AbilityItem;
class ActiveAbilitySetup;
class Character;
class CombatNode;
class CombatRoot;

class AbilityController : public TimeControlBehavior, public IReceiveTarget, public engine::IPoolListener {
public:
    std::vector<AbilityAnimationState> animations;
    // Identity of the ability within its owner; empty when none was given. Steps match the
    // part before its first "-".
    std::string Key;
    // What granted the ability (a board or equipment stack, compared by identity); empty for a
    // fighter kind's own abilities.
    std::shared_ptr<void> sourceObject;
    bool enableAbility = false;
    engine::Ref<::CombatRoot> combatRoot;
    engine::Ref<::AbilityItem> AbilityItem;
    std::shared_ptr<IndicatorController> Indicator;  // nothing sets it
    engine::Ref<engine::SceneObject> Graphic;
    std::shared_ptr<ActiveAbilitySetup> abilityConfig;
    std::shared_ptr<IAbilityController> abilityControler;
    std::shared_ptr<IPassiveAbility> instancePassiveAbility;

    // ---- Building ----
    virtual void Initialization(::AbilityItem* item);

    // ---- Queries ----
    ::CombatRoot* CombatRoot();
    Character* Owner();
    bool IsNode();
    Character* SelectedTarget() const;
    void SelectedTarget(Character* value);
    engine::Vector3 TargetPoint() const;
    void TargetPoint(const engine::Vector3& value);

    // ---- Switching on and off ----
    bool EnableAbility() const { return enableAbility; }
    // A change to true enables the node behaviours and starts the kind; to false disables
    // them and stops it.
    void EnableAbility(bool value);
    void OnEnableAbility();
    void OnDisableAbility();

    // ---- Driving ----
    virtual void TriggerAbility();
    virtual void TriggerAbility(const engine::Vector3& position);
    virtual void TriggerAbility(CombatNode* node);
    void StopAbility();
    void DestroyAbility();
    void RefreshData();
    void ResetData();

    // ---- Target receiver (forwarded to the kind) ----
    void AddTargets(const std::vector<engine::SceneObject*>& targets) override;
    void AddTarget(engine::SceneObject* target) override;
    void RemoveTarget(engine::SceneObject* target) override;
    int OrderComponent() const override { return 0; }

    // ---- Pool listener ----
    void OnSpawn(engine::SpawnPool& /*pool*/) override {}
    void OnDespawn() override { EnableAbility(false); }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

    static void describe(engine::FieldList<AbilityController>& f);
};
