#pragma once
// What changed in an inventory: one stack, its amount before, and the kind of change. The
// inventory itself always sends Normal; the equipment screens raise Equip and UnEquip on the
// event bus themselves.

#include <memory>

#include "engine/data/EnumNames.h"

class Inventory;
class SlotInventory;

enum class BehaviorType { Normal = 0, Equip = 1, UnEquip = 2 };
ENGINE_ENUM_NAMES(BehaviorType, Normal, Equip, UnEquip);

struct BehaviorInventoryEvent {
    Inventory* inventory = nullptr;
    int previousQuantity = 0;
    // The stack after the change; it may already have left the inventory.
    std::shared_ptr<SlotInventory> currentSlot;
    BehaviorType behaviorType = BehaviorType::Normal;
};
