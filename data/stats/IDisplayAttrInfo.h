#pragma once
// A display of one attribute, such as an enemy's health bar.

namespace engine {
class SceneObject;
}

class IDisplayAttrInfo {
public:
    virtual ~IDisplayAttrInfo() = default;
    virtual void UpdateInfo(double curValue, double maxValue) = 0;
    virtual void SetOwner(engine::SceneObject* owner) = 0;
    virtual engine::SceneObject& sceneObject() const = 0;
};
