#pragma once
// Action of an enemy brain: every frame while its state runs, asks the enemy's ability module
// to trigger the ability at index `id`. Abilities triggered this way are authored as
// non-burst, since a burst ability would be pushed back into its cooldown every frame.

#include "engine/data/Fields.h"
#include "engine/fsm/DecisionAction.h"

class AITriggerSkill : public engine::DecisionAction {
public:
    int id = 0;

    void performAction() override;

    static void describe(engine::FieldList<AITriggerSkill>& f);
};
