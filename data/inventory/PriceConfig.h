#pragma once
// One price row: a currency or material and an amount that grows with the level.

#include <vector>

#include "data/ProgressValue.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/PriceInfo.h"
#include "engine/data/Fields.h"

class PriceConfig {
public:
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    ProgressValue value;

    // The row's item and its amount at the level, in single precision; existItem 0.
    PriceInfo GetDisplayItemInfoAtLevel(int level) const;

    // Editing aid: the items a price may name, every database item of "Currency", "BluePrint"
    // and "HeroBluePrint" in that order (shown by asset name); built once and kept.
    const std::vector<engine::Ref<RPG::Scripts::Inventory::BaseItem>>& TreeView() const;

    static void describe(engine::FieldList<PriceConfig>& f);

private:
    mutable std::vector<engine::Ref<RPG::Scripts::Inventory::BaseItem>> treeView;
};
