/*
 * Makes one button act as a switch, choosing between start and stop from the ability's current
 * state at the moment of the click. It holds no on/off flag of its own.
 */
#include "combat/abilities/TurnOnOffControlAbilityController.h"

#include "combat/abilities/AbilityButtonActive.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/IAbilityController.h"
#include "engine/data/Kinds.h"
#include "engine/ui/Image.h"

void TurnOnOffControlAbilityController::Init(AbilityController* controller, AbilityButtonActive* btn) {
    ControlAbilityController::Init(controller, btn);
    if (engine::Image* fill = btn ? btn->fillCooldown.get() : nullptr) fill->raycastTarget = false;
}

void TurnOnOffControlAbilityController::OnClickButton() {
    AbilityController* controller = _controller.get();
    IAbilityController* kind = controller ? controller->abilityControler.get() : nullptr;
    const AbilityStateHolder* state = kind ? kind->State() : nullptr;
    // A state implies that both the controller and its kind exist, so the lines below use them
    // unchecked.
    if (!state) return;
    // Starting goes through the controller, stopping straight to the kind; a click in Cooldown
    // also takes the stop path.
    if (state->CurrentState == StateAbility::None || state->CurrentState == StateAbility::Ready) controller->TriggerAbility();
    else kind->InternalAbilityStop();
}

ENGINE_KIND(TurnOnOffControlAbilityController);
