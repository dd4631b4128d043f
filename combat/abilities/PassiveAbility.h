#pragma once
// Base of the passive part of an ability item (T: the concrete passive). The ability
// controller runs a clone of the item's prototype: a new T that copies its settings from the
// prototype. Enabling and disabling set IsEnable; the per-frame hook does nothing here.

#include <memory>

#include "combat/abilities/IPassiveAbility.h"
#include "engine/scene/Object.h"

template <class T>
class PassiveAbility : public IPassiveAbility {
public:
    bool isEnable = false;
    engine::Ref<::CombatRoot> _combatRoot;
    engine::Ref<::AbilityController> _abilityController;

    void OnEnable() override { isEnable = true; }
    void OnDisable() override { isEnable = false; }
    void Update() override {}
    bool IsEnable() const override { return isEnable; }
    ::CombatRoot* CombatRoot() const override { return _combatRoot.get(); }
    void CombatRoot(::CombatRoot* value) override { _combatRoot = value; }
    ::AbilityController* AbilityController() const override { return _abilityController.get(); }
    void AbilityController(::AbilityController* value) override { _abilityController = value; }

    std::shared_ptr<IPassiveAbility> Clone() override {
        auto instance = std::make_shared<T>();
        instance->DeepCopy(static_cast<T&>(*this));
        return instance;
    }
    // The new instance copies its settings from the prototype.
    virtual void DeepCopy(T& prototype) = 0;
};
