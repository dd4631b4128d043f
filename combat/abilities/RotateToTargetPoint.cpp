/*
 * Looks up the ability controller on its own object once, at creation. Without one, the updates do
 * nothing.
 */
#include "combat/abilities/RotateToTargetPoint.h"

#include "combat/abilities/AbilityController.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

void RotateToTargetPoint::onCreate() { controller = sceneObject().getComponent<AbilityController>(); }

void RotateToTargetPoint::onUpdate() {
    if (AbilityController* ability = controller.get()) ability->transform().lookAt(ability->TargetPoint());
}

ENGINE_KIND(RotateToTargetPoint);
