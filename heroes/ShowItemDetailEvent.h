#pragma once
// Event-bus record: open the item detail for a stack (slot), or for an item without a stack.

#include <memory>

#include "data/inventory/BaseItem.h"
#include "data/inventory/SlotInventory.h"

struct ShowItemDetailEvent {
    std::shared_ptr<SlotInventory> slot;
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;  // used only without a slot
};
