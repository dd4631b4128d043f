/*
 * Fills a detail panel's texts and icons from either a stack or a bare item. Both SetData
 * overloads keep what they were given and then write each widget that is set, using empty text and
 * no sprite for a null item. They don't open the panel; that is left to the caller.
 */
#include "heroes/ItemDetailBasePanel.h"

#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/data/Kinds.h"

void ItemDetailBasePanel::SetData(std::shared_ptr<SlotInventory> slot) {
    MainSlot = std::move(slot);
    // The type is written with its namespace because the member BaseItem hides the short name
    // inside this class.
    RPG::Scripts::Inventory::BaseItem* item = MainSlot ? MainSlot->GetItem() : nullptr;
    BaseItem = item;
    if (engine::Text* text = nameItemText.get()) text->text(item ? item->Name() : "");
    if (engine::Text* text = descriptionText.get()) text->text(item ? item->Description() : "");
    if (engine::Image* image = icon.get()) image->sprite(item ? item->Icon() : nullptr);
    // Only equipment has a slot category, so other items don't touch this icon; equipment without
    // a category clears it.
    if (const auto* equipment = dynamic_cast<const CharacterEquipmentItem*>(item))
        if (engine::Image* image = iconClass.get())
            image->sprite(equipment->categorySlot ? equipment->categorySlot->Icon() : nullptr);
    if (engine::Text* text = categoryText.get()) text->text(item ? item->Name() : "");
}

// Writes name, description and icon only. A literal nullptr argument selects this overload, since
// a pointer conversion beats building a shared_ptr.
void ItemDetailBasePanel::SetData(::BaseAbstractItem* item) {
    BaseAbstractItem = item;
    if (engine::Text* text = nameItemText.get()) text->text(item ? item->Name() : "");
    if (engine::Text* text = descriptionText.get()) text->text(item ? item->Description() : "");
    if (engine::Image* image = icon.get()) image->sprite(item ? item->Icon() : nullptr);
}

void ItemDetailBasePanel::describe(engine::FieldList<ItemDetailBasePanel>& f) {
    f.field("container", &ItemDetailBasePanel::container);
    f.field("nameItemText", &ItemDetailBasePanel::nameItemText);
    f.field("descriptionText", &ItemDetailBasePanel::descriptionText);
    f.field("categoryText", &ItemDetailBasePanel::categoryText);
    f.field("icon", &ItemDetailBasePanel::icon);
    f.field("iconClass", &ItemDetailBasePanel::iconClass);
}

// The derived panel adds no fields, so registering the base's is enough.
void AbstractItemDetailPanel::describe(engine::FieldList<AbstractItemDetailPanel>& f) { f.base<ItemDetailBasePanel>(); }

ENGINE_KIND(ItemDetailBasePanel);
ENGINE_KIND(AbstractItemDetailPanel);
