#pragma once
// Action step: stops every ability with the chosen id (or every one, with stopAll) found in
// the container object of the step's node; CALLER here means the node's combat root.

#include "combat/actions/AbilitySelector.h"
#include "combat/actions/ActionEnums.h"
#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"

class StopAbility : public GameActionOf<StopAbility> {
public:
    bool stopAll = false;
    AbilitySelector abilityID;
    AbilityContainer abilityContainer = AbilityContainer::CALLER;

    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(StopAbility& instance) override;

    static void describe(engine::FieldList<StopAbility>& f);
};
