/*
 * Turns once per event and does not track a moving target. New targets and enabling all pass
 * through Follow, which turns the object only when it is enabled and has a target. A target given
 * while disabled is still stored, and onEnable then applies it.
 */
#include "combat/abilities/RotateToTarget.h"

#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

void RotateToTarget::AddTargets(const std::vector<engine::SceneObject*>& targets) {
    if (targets.empty()) return;
    targetFollow = targets.back();
    Follow();
}

void RotateToTarget::AddTarget(engine::SceneObject* target) {
    targetFollow = target;
    Follow();
}

void RotateToTarget::RemoveTarget(engine::SceneObject* target) {
    // Removing an object that is not the current target changes nothing, so a newer target
    // survives the removal of an older one.
    if (targetFollow == target) targetFollow = nullptr;
}

void RotateToTarget::onEnable() {
    CombatNodeBehavior::onEnable();
    Follow();
}

void RotateToTarget::Follow() {
    if (targetFollow && enabled()) ForceRotateToTarget();
}

void RotateToTarget::ForceRotateToTarget() {
    engine::SceneObject* target = targetFollow.get();
    if (!target) return;
    const engine::Vector3 at = target->transform().position();
    transform().lookAt(engine::Vector3(at.x, at.y + transform().position().y, at.z));
}

void RotateToTarget::describe(engine::FieldList<RotateToTarget>& f) { f.field("rotateData", &RotateToTarget::rotateData); }

ENGINE_KIND(RotateToTargetData);
ENGINE_KIND(RotateToTarget);
