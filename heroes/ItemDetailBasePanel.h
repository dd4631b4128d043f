#pragma once
// Base of the item detail panels: the item's name, description, icon and slot-category icon,
// for a stack (SetData(slot)) or for an item without a stack (SetData(item)).
// AbstractItemDetailPanel is this base as it stands, for items without a stack.

#include <memory>

#include "data/BaseAbstractItem.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/SlotInventory.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"

class ItemDetailBasePanel : public engine::Component {
public:
    engine::Ref<UIElement> container;
    engine::Ref<engine::Text> nameItemText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> categoryText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconClass;
    engine::Ref<RPG::Scripts::Inventory::BaseItem> BaseItem;
    engine::Ref<::BaseAbstractItem> BaseAbstractItem;
    std::shared_ptr<SlotInventory> MainSlot;

    virtual void SetData(std::shared_ptr<SlotInventory> slot);
    virtual void SetData(::BaseAbstractItem* item);

    static void describe(engine::FieldList<ItemDetailBasePanel>& f);
};

class AbstractItemDetailPanel : public ItemDetailBasePanel {
public:
    static void describe(engine::FieldList<AbstractItemDetailPanel>& f);
};
