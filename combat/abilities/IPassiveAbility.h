#pragma once
// The passive part of an ability item, cloned per ability instance and driven by its
// controller: enabled and disabled with it and stepped every frame after the active kind.

#include <memory>

class AbilityController;
class CombatRoot;

class IPassiveAbility {
public:
    virtual ~IPassiveAbility() = default;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void Update() = 0;
    virtual bool IsEnable() const = 0;
    virtual ::CombatRoot* CombatRoot() const = 0;
    virtual void CombatRoot(::CombatRoot* value) = 0;
    virtual ::AbilityController* AbilityController() const = 0;
    virtual void AbilityController(::AbilityController* value) = 0;
    virtual std::shared_ptr<IPassiveAbility> Clone() = 0;
};
