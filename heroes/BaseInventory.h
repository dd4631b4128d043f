#pragma once
// A list of inventory stacks drawn by InventorySlotUI cells: the equipment grid and the
// talent list build on it. Cells come from `cellTemplate` unless code gives a factory.
//
// ShowCategory(category): the stacks of mainInventory of that category id ("All": every
// one) that have stack data and are not worn, in inventory order, padded with empty stacks
// to reverseSlot cells; no sort.
//
// Grid: with columns above 1 the cells fill rows of that many, each cellExtent square with
// cellSpacing between, centred across the content; the list's own itemExtent and spacing are
// then worked out from these (a row's stride over the columns), and the list's range takes
// whole rows, so a row half out at the top keeps all of its cells.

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
    int columns = 1;
    float cellExtent = 160.0f;
    float cellSpacing = 20.0f;

    virtual void ShowCategory(const std::string& category);

    // The cells shown now, in index order.
    std::vector<InventorySlotUI*> Items() const;
    // The inventory shown; null without one.
    Inventory* ShownInventory() const;
    // A padding stack: flagged empty, no category.
    static std::shared_ptr<SlotInventory> EmptySlot();
    // Pads the list with empty stacks up to reverseSlot.
    void Pad(std::vector<std::shared_ptr<SlotInventory>>& list) const;

    // Puts a shown cell at its place in the grid (nothing for a plain list).
    void PlaceCell(engine::ListItemView& view);

    void onCreate() override;
    void onLateUpdate() override;

    static void describe(engine::FieldList<BaseInventory>& f);

private:
    float placedAt_ = -1.0f;  // the scroll position the cells were last placed for
};
