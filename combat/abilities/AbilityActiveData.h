#pragma once
// One entry of the on-screen ability list: the ability, its item and what granted it.
// `sourceSlot` is the source when that is an inventory stack (a board weapon, an equipped
// item), so the bar can keep to stack-granted abilities; it is empty otherwise.

#include <memory>

#include "engine/scene/Object.h"

class AbilityController;
class AbilityItem;
class SlotInventory;

class AbilityActiveData {
public:
    std::shared_ptr<void> source;
    std::shared_ptr<SlotInventory> sourceSlot;
    engine::Ref<::AbilityItem> Ability;
    engine::Ref<AbilityController> controller;
    // Never set.
    int rank = 0;
};
