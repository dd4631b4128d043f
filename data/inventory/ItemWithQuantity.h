#pragma once
// A reward line: an item, an amount and an optional rank (-1 = unset). The common currency
// of reward lists, reward screens and grants.

#include "data/inventory/BaseItem.h"
#include "engine/data/Fields.h"

class ItemWithQuantity {
public:
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    int quantity = 0;
    int rank = -1;

    ItemWithQuantity() = default;
    ItemWithQuantity(RPG::Scripts::Inventory::BaseItem* item_, int quantity_, int rank_ = -1)
        : item(item_), quantity(quantity_), rank(rank_) {}

    static void describe(engine::FieldList<ItemWithQuantity>& f);
};
