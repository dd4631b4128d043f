/*
 * Lists the fields a blueprint adds to the base item for content data.
 */
#include "data/inventory/BluePrint.h"

#include "engine/data/Kinds.h"

void BluePrint::describe(engine::FieldList<BluePrint>& f) {
    f.base<RPG::Scripts::Inventory::BaseItem>();
    f.field("categorySlot", &BluePrint::categorySlot);
}

ENGINE_KIND(BluePrint);
