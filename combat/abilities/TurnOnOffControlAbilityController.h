#pragma once
// Control of a TURN_ON_OFF ability: a click triggers it in None or Ready and stops it in any
// other state. Binding makes the button's cooldown fill let pointer hits through.

#include "combat/abilities/ControlAbilityController.h"

class TurnOnOffControlAbilityController : public BaseControlAbilityController<TurnOnOffControlAbilityController> {
public:
    void Init(AbilityController* controller, AbilityButtonActive* btn) override;
    void OnClickButton() override;
    void DeepCopy(TurnOnOffControlAbilityController&) override {}
};
