#pragma once
// A list of inventory stacks drawn by InventorySlotUI cells: the equipment grid and the
// talent list build on it. Cells come from `cellTemplate` unless code gives a factory.
//
// ShowCategory(category): the stacks of mainInventory of that category id ("All": every
// one) that have stack data and are not worn, in inventory order, padded with empty stacks
// to reverseSlot cells; no sort.

#include <memory>
#include <string>
#include <vector>

#include "data/inventory/SlotInventory.h"
#include "engine/data/Fields.h"
#include "engine/ui/ListView.h"
#include "heroes/InventorySlotUI.h"
#include "heroes/InventoryVariable.h"

class BaseInventory : public engine::ListView<std::shared_ptr<SlotInventory>> {
public:
    engine::Ref<InventoryVariable> mainInventory;
    int reverseSlot = 5;
    engine::Ref<InventorySlotUI> cellTemplate;

    virtual void ShowCategory(const std::string& category);

    // The cells shown now, in index order.
    std::vector<InventorySlotUI*> Items() const;
    // The inventory shown; null without one.
    Inventory* ShownInventory() const;
    // A padding stack: flagged empty, no category.
    static std::shared_ptr<SlotInventory> EmptySlot();
    // Pads the list with empty stacks up to reverseSlot.
    void Pad(std::vector<std::shared_ptr<SlotInventory>>& list) const;

    void onCreate() override;

    static void describe(engine::FieldList<BaseInventory>& f);
};
