#pragma once
// A trigger condition of an automatic ability: asked every frame while the ability waits in
// None; each ability holds its own clone of the item's prototype.

#include <memory>

class AbilityController;

class IConditionAbility {
public:
    virtual ~IConditionAbility() = default;
    virtual bool CheckCondition(AbilityController* controller) = 0;
    virtual std::shared_ptr<IConditionAbility> Clone() = 0;
};
