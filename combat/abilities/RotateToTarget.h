#pragma once
// Turns its object at once to face the target it was last given (at the object's own height),
// when given one while enabled and when enabled with one.

#include <memory>
#include <vector>

#include "combat/abilities/IRotateToTarget.h"
#include "combat/abilities/RotateToTargetData.h"
#include "combat/nodes/CombatNodeBehavior.h"
#include "combat/projectiles/IReceiveTarget.h"
#include "engine/scene/SceneObject.h"

class RotateToTarget : public CombatNodeBehavior, public IReceiveTarget, public IRotateToTarget {
public:
    std::shared_ptr<RotateToTargetData> rotateData = RotateToTargetData::Default();
    engine::Ref<engine::SceneObject> targetFollow;

    // The last of the list; nothing for an empty one.
    void AddTargets(const std::vector<engine::SceneObject*>& targets) override;
    void AddTarget(engine::SceneObject* target) override;
    void RemoveTarget(engine::SceneObject* target) override;
    int OrderComponent() const override { return 1; }
    void ForceRotateToTarget() override;

    void onEnable() override;

    static void describe(engine::FieldList<RotateToTarget>& f);

private:
    void Follow();
};
