/*
 * Adds three merge markers to an inventory cell: placed in the merge, unsuitable beside the main
 * stack, and mergeable. SelectSlot recomputes them from the cell's Data, the owning PanelCombine
 * and the selectSlot variable. It runs on SetData and, while the cell is enabled, whenever that
 * variable changes.
 */
#include "heroes/InventorySlotMerge.h"

#include "engine/data/Kinds.h"
#include "heroes/PanelCombine.h"

void InventorySlotMerge::onEnable() {
    if (SlotInventoryVariable* variable = selectSlot.get())
        listener_ = variable->changed.add([this] { SelectSlot(); }, this);
}

void InventorySlotMerge::onDisable() {
    if (SlotInventoryVariable* variable = selectSlot.get()) variable->changed.remove(listener_);
}

void InventorySlotMerge::SetData(std::shared_ptr<SlotInventory> slot) {
    InventorySlotUI::SetData(std::move(slot));
    // The owner has to be found before SelectSlot runs, which leaves the first two markers
    // untouched without one.
    if (auto* owner = dynamic_cast<::PanelCombine*>(listView())) PanelCombine = owner;
    SelectSlot();
}

void InventorySlotMerge::SelectSlot() {
    const bool real = Data && !Data->Empty();
    if (::PanelCombine* owner = PanelCombine.get()) {
        if (engine::Image* layer = selectSlotLayer.get())
            layer->sceneObject().setActive(real && owner->InMergeCell(Data.get()));
        if (engine::Image* block = notSuitable.get()) {
            const std::shared_ptr<SlotInventory> main = selectSlot ? selectSlot->value() : nullptr;
            const bool mainSet = main && !main->Empty();
            // With a main stack at rank 3 and Rank1 1, the same item at rank 3 passes with Rank1 0
            // or 1 and is blocked with 2. Without a main stack nothing is blocked.
            block->sceneObject().setActive(real && mainSet &&
                                           (Data->item != main->item || Data->GetRank() != main->GetRank() ||
                                            Data->GetRank1() > main->GetRank1()));
        }
    }
    if (engine::SceneObject* marker = notifyMerge.get()) marker->setActive(real && ::PanelCombine::MergeAble(*Data));
}

// These getters read the markers' active flags, so they tell what SelectSlot last decided and
// compute nothing anew.
bool InventorySlotMerge::IsMergeAble() const { return notifyMerge && notifyMerge->activeSelf(); }
bool InventorySlotMerge::IsBlock() const { return notSuitable && notSuitable->sceneObject().activeSelf(); }
bool InventorySlotMerge::IsSelect() const { return selectSlotLayer && selectSlotLayer->sceneObject().activeSelf(); }

void InventorySlotMerge::describe(engine::FieldList<InventorySlotMerge>& f) {
    f.base<InventorySlotUI>();
    f.field("selectSlot", &InventorySlotMerge::selectSlot);
    f.field("notSuitable", &InventorySlotMerge::notSuitable);
    f.field("selectSlotLayer", &InventorySlotMerge::selectSlotLayer);
    f.field("notifyMerge", &InventorySlotMerge::notifyMerge);
}

ENGINE_KIND(InventorySlotMerge);
