/*
 * Routes each detail request from the event bus to one panel. A request with a stack is handled
 * entirely by the stack branch, even if it also names an item; a bare item is looked at only
 * without one. Both branches search the rows in order, then fall back to their own default panel,
 * and show the panel's container before filling it.
 */
#include "heroes/ItemDetailMainPanel.h"

#include "engine/data/Kinds.h"
#include "engine/scene/World.h"

namespace {
void open(ItemDetailBasePanel& panel) {
    if (UIElement* container = panel.container.get()) container->show();
}
}  // namespace

void ItemDetailMainPanel::OnBusEvent(const ShowItemDetailEvent& e) {
    if (e.slot) {
        const auto* item = e.slot->GetItem();
        const ::CategoryItem* category = item ? item->categoryItem.get() : nullptr;
        // The first matching row wins, so row order matters. An item without a category matches no
        // row, not even one whose category is unset, and goes to the default panel.
        for (const CategoryItemDetail& row : panels)
            if (row.itemDetailPanel && category && row.CategoryItem.get() == category) {
                open(*row.itemDetailPanel);
                row.itemDetailPanel->SetData(e.slot);
                return;
            }
        if (BaseItemDetailPanel* panel = defaultSlotPanel.get()) {
            open(*panel);
            panel->SetData(e.slot);
        }
        return;
    }
    // A request with neither stack nor item changes nothing.
    if (!e.item) return;
    const ::CategoryItem* category = e.item->categoryItem.get();
    for (const CategoryItemDetail& row : panels)
        if (row.itemDetailPanel && category && row.CategoryItem.get() == category) {
            open(*row.itemDetailPanel);
            // The cast makes the call pick the bare-item overload of SetData.
            row.itemDetailPanel->SetData(static_cast<::BaseAbstractItem*>(e.item.get()));
            return;
        }
    if (AbstractItemDetailPanel* panel = defaultAbstractPanel.get()) {
        open(*panel);
        panel->SetData(static_cast<::BaseAbstractItem*>(e.item.get()));
    }
}

void CategoryItemDetail::describe(engine::FieldList<CategoryItemDetail>& f) {
    f.field("CategoryItem", &CategoryItemDetail::CategoryItem);
    f.field("itemDetailPanel", &CategoryItemDetail::itemDetailPanel);
}

void ItemDetailMainPanel::describe(engine::FieldList<ItemDetailMainPanel>& f) {
    f.field("panels", &ItemDetailMainPanel::panels);
    f.field("defaultSlotPanel", &ItemDetailMainPanel::defaultSlotPanel);
    f.field("defaultAbstractPanel", &ItemDetailMainPanel::defaultAbstractPanel);
}

ENGINE_KIND(ItemDetailMainPanel);
// Clears the shared instance on a world reset, so it doesn't keep referring to a panel of the
// previous world. The comma expression yields the bool that lets the hook be registered during
// static initialisation.
[[maybe_unused]] static const bool resetRouter =
    (engine::World::onReset([] { ItemDetailMainPanel::Instance = nullptr; }), true);
