/*
 * Resolves a container object from the step's node, collects the matching abilities there and
 * stops each one. The search is left to AbilitySearch, which the triggering step uses too.
 */
#include "combat/actions/StopAbility.h"

#include "combat/abilities/AbilityController.h"
#include "combat/actions/AbilitySearch.h"
#include "engine/data/Kinds.h"

void StopAbility::CustomPlayFeedback(const engine::Vector3&, float) {
    // CALLER is the field's default, so a step left at its defaults searches the combat root;
    // other values pass through unchanged.
    const AbilityContainer where =
        abilityContainer == AbilityContainer::CALLER ? AbilityContainer::ROOT : abilityContainer;
    engine::SceneObject* container = AbilitySearch::Container(CombatNode(), where);
    for (AbilityController* ability : AbilitySearch::Matching(container, abilityID.id, stopAll)) ability->StopAbility();
}

// A field added to the class must be copied here too, or the clone keeps its default.
void StopAbility::DeepCopy(StopAbility& instance) {
    instance.stopAll = stopAll;
    instance.abilityID = abilityID;
    instance.abilityContainer = abilityContainer;
}

void StopAbility::describe(engine::FieldList<StopAbility>& f) {
    f.base<GameAction>();
    f.field("stopAll", &StopAbility::stopAll);
    f.field("abilityID", &StopAbility::abilityID);
    f.field("abilityContainer", &StopAbility::abilityContainer);
}

ENGINE_KIND(StopAbility);
