#pragma once
// A price at one level, for display and checks; the screens fill in what the player holds.

#include "data/inventory/BaseItem.h"
#include "engine/data/Fields.h"

struct PriceInfo {
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    double quantity = 0;
    double existItem = 0;

    static void describe(engine::FieldList<PriceInfo>& f) {
        f.field("item", &PriceInfo::item);
        f.field("quantity", &PriceInfo::quantity);
        f.field("existItem", &PriceInfo::existItem);
    }
};
