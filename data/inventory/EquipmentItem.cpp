/*
 * Lists the content fields of worn items; both bases, the inventory item and the IEquipAble
 * marker, are declared ahead of the item's own.
 */
#include "data/inventory/EquipmentItem.h"

#include "engine/data/Kinds.h"

void EquipmentItem::describe(engine::FieldList<EquipmentItem>& f) {
    f.base<RPG::Scripts::Inventory::BaseItem>();
    f.base<IEquipAble>();
    f.field("animationBool", &EquipmentItem::animationBool);
    f.field("characterStatsBooster", &EquipmentItem::characterStatsBooster);
    f.field("levelMax", &EquipmentItem::levelMax);
    f.field("itemClass", &EquipmentItem::itemClass);
}

ENGINE_KIND(EquipmentItem);
