/*
 * Splits the work of an ability step into three independent stages: pick the object to search,
 * collect the matching abilities, trigger each one. A container that cannot be resolved is null,
 * and Matching turns null into an empty list, so the stages chain without checks in between.
 */
#include "combat/actions/AbilitySearch.h"

#include "combat/abilities/AbilityController.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "engine/scene/SceneObject.h"

engine::SceneObject* AbilitySearch::Container(CombatNode* node, AbilityContainer container) {
    if (!node) return nullptr;
    switch (container) {
        case AbilityContainer::CALLER: return &node->sceneObject();
        case AbilityContainer::ROOT: {
            CombatRoot* root = node->CombatRoot();
            return root ? &root->sceneObject() : nullptr;
        }
        case AbilityContainer::OWNER: {
            Character* owner = node->CharacterOwner();
            return owner ? &owner->sceneObject() : nullptr;
        }
        case AbilityContainer::ORIGINAL_ROOT: {
            CombatRoot* root = node->OriginalCombatRoot();
            return root ? &root->sceneObject() : nullptr;
        }
    }
    // Reached only by a value outside the enumeration, since each case returns.
    return nullptr;
}

std::vector<AbilityController*> AbilitySearch::Matching(engine::SceneObject* container, std::string_view id, bool all) {
    std::vector<AbilityController*> found;
    if (!container) return found;
    for (AbilityController* ability : container->getComponentsInChildren<AbilityController>()) {
        const std::string_view key = ability->Key;
        // Key "12-3" is compared as "12", so id "1" does not match it. Without a '-', find gives
        // npos and substr keeps the whole key. An id that itself contains '-' can match nothing.
        if (all || key.substr(0, key.find('-')) == id) found.push_back(ability);
    }
    return found;
}

void AbilitySearch::Trigger(AbilityController& ability, TriggerAbilityMode mode, const engine::Vector3& position,
                            CombatNode* node) {
    // The position matters only to Position and the node only to Caller; the other modes ignore
    // both.
    switch (mode) {
        case TriggerAbilityMode::Normal: ability.TriggerAbility(); break;
        case TriggerAbilityMode::Position: ability.TriggerAbility(position); break;
        case TriggerAbilityMode::Caller: ability.TriggerAbility(node); break;
        case TriggerAbilityMode::Target: break;
    }
}
