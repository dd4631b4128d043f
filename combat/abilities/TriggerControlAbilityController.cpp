/*
 * Passes a click on to the bound ability controller; without one, the click does nothing.
 */
#include "combat/abilities/TriggerControlAbilityController.h"

#include "combat/abilities/AbilityController.h"
#include "engine/data/Kinds.h"

void TriggerControlAbilityController::OnClickButton() {
    if (AbilityController* controller = _controller.get()) controller->TriggerAbility();
}

ENGINE_KIND(TriggerControlAbilityController);
