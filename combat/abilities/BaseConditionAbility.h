#pragma once
// Base of the trigger conditions of automatic abilities (T: the concrete condition). Each
// ability runs a clone: a new T into which the prototype copies its settings.

#include <memory>

#include "combat/abilities/IConditionAbility.h"

template <class T>
class BaseConditionAbility : public IConditionAbility {
public:
    std::shared_ptr<IConditionAbility> Clone() override {
        auto instance = std::make_shared<T>();
        CloneCopy(*instance);
        return instance;
    }
    // Copies this prototype's settings into the new instance.
    virtual void CloneCopy(T& instance) = 0;
};
