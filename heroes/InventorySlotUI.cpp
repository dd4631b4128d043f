/*
 * Draws one inventory cell from its stack. When a list view binds the cell, onBind fetches the
 * stack at the cell's index and hands it to SetData, which either clears the cell down to its
 * empty image or fills in icon, quantity, ranks and markers. The stack stays in Data, so a later
 * SelectItem can ask for its detail through the event bus. UpdateView must follow SetData, because
 * each filled or empty draw switches the notice off again.
 */
#include "heroes/InventorySlotUI.h"

#include <algorithm>

#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/core/EventBus.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "heroes/BaseInventory.h"
#include "heroes/EquipmentRules.h"
#include "heroes/ShowItemDetailEvent.h"

namespace {
void showObject(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.get()) o->setActive(show);
}
}  // namespace

void InventorySlotUI::onBind() {
    auto* list = dynamic_cast<engine::ListView<std::shared_ptr<SlotInventory>>*>(listView());
    // The cast and the bounds check keep a cell under another kind of list, or with an index past
    // the end, from reading a stack; it then keeps what it showed.
    if (list && index() >= 0 && index() < list->itemCount()) SetData(list->itemAt(index()));
    // Placing comes after drawing, so PlaceCell receives a cell that already has its data.
    if (auto* inventory = dynamic_cast<BaseInventory*>(listView())) inventory->PlaceCell(*this);
}

void InventorySlotUI::SetData(std::shared_ptr<SlotInventory> slot) {
    Data = std::move(slot);
    const bool empty = !Data || Data->Empty();
    showObject(content, !empty);
    if (engine::Image* image = imgEmpty.get()) {
        image->enabled(empty);
        // The object is activated as well as the image enabled, in case it was inactive; a filled
        // cell only disables the image.
        if (empty) image->sceneObject().setActive(true);
    }
    if (empty) {
        // A padding cell keeps no mark of the stack it showed before (or of the template).
        showObject(equipped, false);
        showObject(objNotice, false);
        showObject(notifyEquip, false);
        return;
    }
    const auto* item = Data->GetItem();
    if (!item) return;
    const auto* equipment = dynamic_cast<const CharacterEquipmentItem*>(item);
    if (equipment)
        if (engine::Image* image = iconSlotType.get())
            image->sprite(equipment->categorySlot ? equipment->categorySlot->Icon() : nullptr);
    showObject(equipped, EquipmentRules::IsEquipped(*Data));
    if (engine::Image* image = icon.get()) image->sprite(item->Icon());
    if (engine::Text* text = quantityText.get()) {
        // The amount shows only for items weighing under 0.5: at weight 0 a stack of 30 reads
        // "30", at weight 1 the text is hidden.
        const bool stackable = item->weightInventory < 0.5f;
        text->sceneObject().setActive(stackable);
        if (stackable) text->text(engine::toString(Data->quantity));
    }
    // The hint shows when no equipped stack in the main inventory has this item's slot category.
    // Without a main inventory the search finds nothing, so the hint shows too.
    if (equipment && notifyEquip) {
        bool worn = false;
        if (const Inventory* main = EquipmentRules::MainInventory())
            for (const auto& s : main->slots) {
                const auto* other = s ? s->GetItem<CharacterEquipmentItem>() : nullptr;
                if (other && other->categorySlot == equipment->categorySlot && EquipmentRules::IsEquipped(*s)) {
                    worn = true;
                    break;
                }
            }
        showObject(notifyEquip, !worn);
    }
    // The frame uses the higher of item and stack rank: item rank 2 with stack rank 4 gives frame
    // 4. Without extended data the stack counts as 0, so the item's rank stands.
    const int stackRank = Data->dataExtend ? Data->dataExtend->Rank() : 0;
    for (const auto& frame : ranks)
        if (ImageSpritePicker* picker = frame.get()) picker->setFrameIndex(std::max(item->rank, stackRank));
    showObject(objNotice, false);
    if (layerS) {
        showObject(layerS, equipment && equipment->itemS);
        const int subRank = Data->dataExtend ? Data->dataExtend->Rank1() : 0;
        for (const auto& mark : levelRank)
            if (ImageSpritePicker* picker = mark.get()) {
                // Sub-rank 0 hides the marks; from 1 up each mark shows the frame of that number.
                picker->sceneObject().setActive(subRank > 0);
                picker->setFrameIndex(subRank);
            }
    }
}

// The item part is left null, so ItemDetailMainPanel takes its stack branch; a cell without a
// stack raises a request that it ignores.
void InventorySlotUI::SelectItem() { engine::EventBus::Raise(ShowItemDetailEvent{Data, nullptr}); }

void InventorySlotUI::UpdateView(bool showNotice) { showObject(objNotice, showNotice); }

void InventorySlotUI::describe(engine::FieldList<InventorySlotUI>& f) {
    f.field("content", &InventorySlotUI::content);
    f.field("icon", &InventorySlotUI::icon);
    f.field("ranks", &InventorySlotUI::ranks);
    f.field("levelText", &InventorySlotUI::levelText);
    f.field("quantityText", &InventorySlotUI::quantityText);
    f.field("objNotice", &InventorySlotUI::objNotice);
    f.field("iconSlotType", &InventorySlotUI::iconSlotType);
    f.field("equipped", &InventorySlotUI::equipped);
    f.field("layerS", &InventorySlotUI::layerS);
    f.field("levelRank", &InventorySlotUI::levelRank);
    f.field("imgEmpty", &InventorySlotUI::imgEmpty);
    f.field("notifyEquip", &InventorySlotUI::notifyEquip);
    f.field("columCount", &InventorySlotUI::columCount);
}

ENGINE_KIND(InventorySlotUI);
