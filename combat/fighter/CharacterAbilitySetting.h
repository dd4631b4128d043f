#pragma once
// Per-module settings of a fighter module: its place in the run order, a permission, and the
// fighter states that forbid it.

#include <vector>

#include "combat/fighter/CharacterConditionStates.h"
#include "engine/data/Fields.h"

class CharacterAbilitySetting {
public:
    // Modules run in ascending order; equal orders keep their component order.
    int orderAbility = 0;
    bool AbilityPermitted = true;
    // While the fighter holds any of these, the module is not authorised.
    std::vector<CharacterConditionStates> BlockConditionStates;

    static void describe(engine::FieldList<CharacterAbilitySetting>& f);
};
