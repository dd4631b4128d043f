/*
 * Finds the matching abilities in the node's container and hands each one to
 * AbilitySearch::Trigger with the configured mode. Unlike the stopping step, it passes CALLER on
 * as it is and leaves its meaning to the search.
 */
#include "combat/actions/TriggerAbility.h"

#include "combat/abilities/AbilityController.h"
#include "combat/actions/AbilitySearch.h"
#include "engine/data/Kinds.h"

void TriggerAbility::CustomPlayFeedback(const engine::Vector3& position, float) {
    ::CombatNode* node = CombatNode();
    // The node serves twice: it locates the container here and then goes to each trigger, together
    // with the position the step was played at.
    engine::SceneObject* container = AbilitySearch::Container(node, abilityContainer);
    for (AbilityController* ability : AbilitySearch::Matching(container, abilityID.id, triggerAll))
        AbilitySearch::Trigger(*ability, triggerMode, position, node);
}

void TriggerAbility::DeepCopy(TriggerAbility& instance) {
    instance.triggerAll = triggerAll;
    instance.abilityID = abilityID;
    instance.abilityContainer = abilityContainer;
    instance.triggerMode = triggerMode;
}

void TriggerAbility::describe(engine::FieldList<TriggerAbility>& f) {
    f.base<GameAction>();
    f.field("triggerAll", &TriggerAbility::triggerAll);
    f.field("abilityID", &TriggerAbility::abilityID);
    f.field("abilityContainer", &TriggerAbility::abilityContainer);
    f.field("triggerMode", &TriggerAbility::triggerMode);
}

ENGINE_KIND(TriggerAbility);
