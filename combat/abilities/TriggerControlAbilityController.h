#pragma once
// Control of a PRESS_TRIGGER ability: a click triggers it.

#include "combat/abilities/ControlAbilityController.h"

class TriggerControlAbilityController : public BaseControlAbilityController<TriggerControlAbilityController> {
public:
    void OnClickButton() override;
    void DeepCopy(TriggerControlAbilityController&) override {}
};
