#pragma once
// How the ability steps find abilities: the container object by AbilityContainer, then every
// AbilityController on it and its active descendants whose Key, up to its first '-', equals
// the id (no key: the empty text), or every one with `all`. Fighters and on-the-spot creation
// key abilities "<item id>-...", so an id selects every instance of that item, whoever owns it.

#include <string_view>
#include <vector>

#include "combat/actions/ActionEnums.h"

class AbilityController;
class CombatNode;

namespace engine {
class SceneObject;
struct Vector3;
}

class AbilitySearch {
public:
    static engine::SceneObject* Container(CombatNode* node, AbilityContainer container);
    static std::vector<AbilityController*> Matching(engine::SceneObject* container, std::string_view id, bool all);
    // Nothing for mode Target.
    static void Trigger(AbilityController& ability, TriggerAbilityMode mode, const engine::Vector3& position,
                        CombatNode* node);
};
