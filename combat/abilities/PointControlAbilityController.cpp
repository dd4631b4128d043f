/*
 * Keeps one aim indicator for the whole time the control is bound and only switches it on and off,
 * so a press creates nothing. Init makes the copy, a press scales and shows it, letting go hides
 * it, and Release destroys it. Each of these steps accepts a missing indicator.
 */
#include "combat/abilities/PointControlAbilityController.h"

#include "combat/abilities/AbilityButtonActive.h"
#include "combat/abilities/AbilityController.h"
#include "combat/nodes/CombatRoot.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

void PointControlAbilityController::Init(AbilityController* controller, AbilityButtonActive* btn) {
    ControlAbilityController::Init(controller, btn);
    if (const engine::ObjectTemplate* prefab = indicatorAbility.get())
        cacheIndicatorAbility = &prefab->instantiate(nullptr, false);
}

void PointControlAbilityController::OnPressButton() {
    engine::SceneObject* indicator = cacheIndicatorAbility.get();
    if (!indicator) return;
    indicator->setActive(true);
    AbilityController* controller = _controller.get();
    CombatRoot* root = controller ? controller->CombatRoot() : nullptr;
    // Evaluated again on each press, so a stat that changed since the last press alters the size.
    const float factor = static_cast<float>(scale.GetValue(root ? root->StatHolder() : nullptr));
    const engine::ObjectTemplate* prefab = indicatorAbility.get();
    // Starting from the template's scale, not the indicator's current one, stops presses from
    // compounding: template 2 and factor 1.5 give 3 every time.
    const engine::Vector3 base = prefab ? prefab->localScale() : engine::Vector3(1, 1, 1);
    indicator->transform().localScale(base * factor);
}

void PointControlAbilityController::OnUnPressButton() {
    if (engine::SceneObject* indicator = cacheIndicatorAbility.get()) indicator->setActive(false);
}

// The argument is the destination. The indicator copy is left out, so each clone makes its own in
// Init.
void PointControlAbilityController::DeepCopy(PointControlAbilityController& newInstance) {
    newInstance.indicatorAbility = indicatorAbility;
    newInstance.scale = scale;
}

void PointControlAbilityController::Release() {
    ControlAbilityController::Release();
    if (engine::SceneObject* indicator = cacheIndicatorAbility.get()) engine::Object::destroy(indicator);
    // Cleared so that a later press finds no indicator and returns early.
    cacheIndicatorAbility = nullptr;
}

void PointControlAbilityController::describe(engine::FieldList<PointControlAbilityController>& f) {
    f.base<ControlAbilityController>();
    f.field("indicatorAbility", &PointControlAbilityController::indicatorAbility);
    f.field("scale", &PointControlAbilityController::scale);
}

ENGINE_KIND(PointControlAbilityController);
