/*
 * Ties an on-screen control to an ability by subscribing to its state holder. Init registers the
 * listener under this adapter's address and Release removes it by the same key, so the two must be
 * paired.
 */
#include "combat/abilities/ControlAbilityController.h"

#include "combat/abilities/AbilityButtonActive.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/IAbilityController.h"
#include "engine/data/Kinds.h"

namespace {
AbilityStateHolder* StateOf(AbilityController* controller) {
    return controller && controller->abilityControler ? controller->abilityControler->State() : nullptr;
}
}  // namespace

// Call Release before binding to another ability: _controller is overwritten here, and Release
// finds the old state holder through it.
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
