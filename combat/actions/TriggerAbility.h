#pragma once
// Action step: triggers, by triggerMode, every ability with the chosen id (or every one, with
// triggerAll) found in the container object of the step's node.

#include "combat/actions/AbilitySelector.h"
#include "combat/actions/ActionEnums.h"
#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"

class TriggerAbility : public GameActionOf<TriggerAbility> {
public:
    bool triggerAll = false;
    AbilitySelector abilityID;
    AbilityContainer abilityContainer = AbilityContainer::CALLER;
    TriggerAbilityMode triggerMode = TriggerAbilityMode::Normal;

    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(TriggerAbility& instance) override;

    static void describe(engine::FieldList<TriggerAbility>& f);
};
