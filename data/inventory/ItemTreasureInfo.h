#pragma once
// One concrete drop: which item, how many, at which rank.

#include "data/inventory/BaseItem.h"
#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"

struct ItemTreasureInfo {
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    int rank = 0;
    // Never set by the drop rules; not carried into a reward line.
    int levelRank = 0;
    int quantity = 0;

    ItemWithQuantity ToItemWithQuantity() const { return ItemWithQuantity(item.get(), quantity, rank); }

    static void describe(engine::FieldList<ItemTreasureInfo>& f) {
        f.field("item", &ItemTreasureInfo::item);
        f.field("rank", &ItemTreasureInfo::rank);
        f.field("levelRank", &ItemTreasureInfo::levelRank);
        f.field("quantity", &ItemTreasureInfo::quantity);
    }
};
