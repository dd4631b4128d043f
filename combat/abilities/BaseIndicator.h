#pragma once
// Base of aim indicators (T: the concrete indicator): Init hands over to InternalInit, Show
// and Hide switch the indicator object on and off, a clone is a new T copying from the
// prototype. The game has no concrete indicator.

#include <memory>

#include "combat/abilities/IndicatorController.h"
#include "engine/scene/SceneObject.h"

template <class T>
class BaseIndicator : public IndicatorController {
public:
    void Init(AbilityController* ability) override { InternalInit(ability); }
    void Show() override {
        if (engine::SceneObject* object = IndicatorSceneObject()) object->setActive(true);
    }
    void Hide() override {
        if (engine::SceneObject* object = IndicatorSceneObject()) object->setActive(false);
    }
    std::shared_ptr<IndicatorController> Clone() override {
        auto instance = std::make_shared<T>();
        instance->DeepCopy(static_cast<T&>(*this));
        return instance;
    }

protected:
    virtual void InternalInit(AbilityController* ability) = 0;
    virtual void DeepCopy(T& prototype) = 0;
};
