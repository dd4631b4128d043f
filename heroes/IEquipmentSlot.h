#pragma once
// A slot widget of the hero's equipment, as the item detail panel sees it.

#include <memory>

#include "data/inventory/SlotInventory.h"

class IEquipmentSlot {
public:
    virtual ~IEquipmentSlot() = default;
    // The stack shown; null when none.
    virtual std::shared_ptr<::SlotInventory> SlotInventory() const = 0;
    virtual void SetData(std::shared_ptr<::SlotInventory> stack) = 0;
    // The equip feedback, after the widget was given a stack.
    virtual void Action() = 0;
};
