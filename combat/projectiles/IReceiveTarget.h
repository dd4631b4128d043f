#pragma once
// A receiver of the targets a target finder chooses (ability controllers, projectiles,
// rotation behaviours), told in descending OrderComponent.

#include <vector>

namespace engine {
class SceneObject;
}

class IReceiveTarget {
public:
    virtual ~IReceiveTarget() = default;
    virtual void AddTargets(const std::vector<engine::SceneObject*>& targets) = 0;
    virtual void AddTarget(engine::SceneObject* target) = 0;
    virtual void RemoveTarget(engine::SceneObject* target) = 0;
    virtual int OrderComponent() const = 0;
};
