#pragma once
// A material that belongs to one slot category of equipment.

#include "data/inventory/BaseItem.h"
#include "data/inventory/EquipmentCategorySlot.h"

class BluePrint : public RPG::Scripts::Inventory::BaseItem {
public:
    engine::Ref<EquipmentCategorySlot> categorySlot;

    static void describe(engine::FieldList<BluePrint>& f);
};
