#include "heroes/BaseInventory.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Kinds.h"
#include "heroes/EquipmentRules.h"

void BaseInventory::onCreate() {
    if (!itemFactory && cellTemplate) {
        engine::Ref<InventorySlotUI> prototype = cellTemplate;
        itemFactory = [prototype](engine::Transform& parent) -> engine::ListItemView& {
            engine::SceneObject& copy = engine::instantiate(prototype->sceneObject(), &parent, true);
            return *copy.getComponent<InventorySlotUI>();
        };
    }
}

Inventory* BaseInventory::ShownInventory() const {
    InventoryVariable* variable = mainInventory.get();
    return variable ? variable->value().get() : nullptr;
}

std::shared_ptr<SlotInventory> BaseInventory::EmptySlot() {
    auto slot = std::make_shared<SlotInventory>();
    slot->isEmpty = true;
    return slot;
}

void BaseInventory::Pad(std::vector<std::shared_ptr<SlotInventory>>& list) const {
    while (static_cast<int>(list.size()) < reverseSlot) list.push_back(EmptySlot());
}

void BaseInventory::ShowCategory(const std::string& category) {
    std::vector<std::shared_ptr<SlotInventory>> shown;
    if (Inventory* inventory = ShownInventory())
        for (const auto& slot : inventory->slots)
            if (slot && (category == "All" || slot->category == category) && slot->dataExtend &&
                !EquipmentRules::IsEquipped(*slot))
                shown.push_back(slot);
    Pad(shown);
    setData(shown);
}

std::vector<InventorySlotUI*> BaseInventory::Items() const {
    std::vector<InventorySlotUI*> out;
    for (engine::ListItemView* view : items())
        if (auto* cell = dynamic_cast<InventorySlotUI*>(view)) out.push_back(cell);
    return out;
}

void BaseInventory::describe(engine::FieldList<BaseInventory>& f) {
    f.base<engine::ListViewBase>();
    f.field("mainInventory", &BaseInventory::mainInventory);
    f.field("reverseSlot", &BaseInventory::reverseSlot);
    f.field("cellTemplate", &BaseInventory::cellTemplate);
}

ENGINE_KIND(BaseInventory);
