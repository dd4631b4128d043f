#pragma once
// A reward package: an inventory item listing drop rules. Opening it (Extract) yields every
// rule of weight 0, in list order, plus one rule picked by weight among those above 0; rules
// below 0 never drop. Only real drops come out: a rule that drops nothing, a drop without an
// item and a drop of 0 or fewer units are left out, so every drop has an item to grant.

#include <memory>
#include <vector>

#include "data/inventory/BaseItem.h"
#include "data/inventory/IntPair.h"
#include "data/inventory/ItemExtractConfig.h"
#include "data/inventory/ItemTreasureInfo.h"

class ItemPackage : public RPG::Scripts::Inventory::BaseItem {
public:
    // Polymorphic drop rules.
    std::vector<std::unique_ptr<ItemExtractConfig>> items;
    // The item shop shows the package on the chest-opening screen instead of granting it.
    bool openTreasure = false;
    // Editing input of Assign: the items, and (rank, weight) rows.
    std::vector<engine::Ref<RPG::Scripts::Inventory::BaseItem>> itemTool;
    std::vector<IntPair> rate;

    std::vector<ItemTreasureInfo> Extract() const;
    // One weighted pick over all rules (the rank is not used): zero or one drop.
    std::vector<ItemTreasureInfo> ExtractWithRank(int rank) const;

    // Editing tool: one fixed-item rule per itemTool entry, weighted by the first rate row of
    // the item's rank (0 when none), leaving out rules of weight 0; replaces `items`.
    void Assign();

    static void describe(engine::FieldList<ItemPackage>& f);
};
