/*
 * Lists a slot category's content fields, its upgrade prices and main bonus rows, after those of
 * the base.
 */
#include "data/inventory/EquipmentCategorySlot.h"

#include "engine/data/Kinds.h"

void EquipmentCategorySlot::describe(engine::FieldList<EquipmentCategorySlot>& f) {
    f.base<BaseAbstractItem>();
    f.field("priceUpgrade", &EquipmentCategorySlot::priceUpgrade);
    f.field("mainBooster", &EquipmentCategorySlot::mainBooster);
}

ENGINE_KIND(EquipmentCategorySlot);
