#include "combat/abilities/ControlAbilityController.h"

#include "combat/abilities/AbilityButtonActive.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/DirectionControlAbilityController.h"
#include "combat/abilities/IAbilityController.h"
#include "combat/abilities/PointControlAbilityController.h"
#include "combat/abilities/TriggerControlAbilityController.h"
#include "combat/abilities/TurnOnOffControlAbilityController.h"
#include "engine/data/Kinds.h"

namespace {
AbilityStateHolder* StateOf(AbilityController* controller) {
    return controller && controller->abilityControler ? controller->abilityControler->State() : nullptr;
}

template <class T>
std::shared_ptr<ControlAbilityController> Keep(const std::shared_ptr<ControlAbilityController>& current) {
    if (std::dynamic_pointer_cast<T>(current)) return current;
    return std::make_shared<T>();
}

// The set-up keeps its adapter prototype matching its control type through this.
std::shared_ptr<ControlAbilityController> AdapterFor(ControlType type,
                                                     const std::shared_ptr<ControlAbilityController>& current) {
    switch (type) {
        case ControlType::POINT: return Keep<PointControlAbilityController>(current);
        case ControlType::TURN_ON_OFF: return Keep<TurnOnOffControlAbilityController>(current);
        case ControlType::PRESS_TRIGGER: return Keep<TriggerControlAbilityController>(current);
        case ControlType::DIRECTION: return Keep<DirectionControlAbilityController>(current);
        default: return current;
    }
}

[[maybe_unused]] const bool adaptersRegistered = (ActiveAbilitySetup::ControlAdapterFor() = AdapterFor, true);
}  // namespace

void ControlAbilityController::Init(AbilityController* controller, AbilityButtonActive* btn) {
    if (AbilityStateHolder* state = StateOf(controller)) state->onStateChange.add([this] { OnChangeStatAbility(); }, this);
    _controller = controller;
    _buttonActive = btn;
}

void ControlAbilityController::Release() {
    // A gone ability took its state holder, and the listener, with it.
    if (AbilityStateHolder* state = StateOf(_controller.get())) state->onStateChange.removeAll(this);
}

ENGINE_KIND(ControlAbilityController);
