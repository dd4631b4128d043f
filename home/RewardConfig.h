#pragma once
// One reward of an endless-chain pack: an item (or a reward package), a quantity and a rank.

#include <vector>

#include "data/inventory/BaseItem.h"
#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"

class RewardConfig {
public:
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    int quantity = 0;
    int rank = 0;

    // One line: a package's first drop of one opening, with this quantity and rank; any other
    // item as it is, with this quantity and rank. Empty (logged) for a package that dropped
    // nothing or no item.
    std::vector<ItemWithQuantity> Extract() const;

    static void describe(engine::FieldList<RewardConfig>& f);
};
