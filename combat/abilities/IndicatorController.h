#pragma once
// An aim indicator of an ability. Carried by the data; nothing in the game shows one.

#include <memory>

class AbilityController;

namespace engine {
class SceneObject;
}

class IndicatorController {
public:
    virtual ~IndicatorController() = default;
    virtual void FillProgress(float value) = 0;
    virtual engine::SceneObject* IndicatorSceneObject() const = 0;
    virtual void Init(AbilityController* ability) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual std::shared_ptr<IndicatorController> Clone() = 0;
};
