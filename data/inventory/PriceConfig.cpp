/*
 * Computes the price shown for a level and lists the items of three database categories.
 */
#include "data/inventory/PriceConfig.h"

#include "data/GameDatabase.h"

using RPG::Scripts::Inventory::BaseItem;

PriceInfo PriceConfig::GetDisplayItemInfoAtLevel(int level) const {
    PriceInfo info;
    info.item = item;
    // Passing through float rounds to single precision: 16777217 becomes 16777216.
    info.quantity = static_cast<double>(static_cast<float>(value.GetValueLevel(level)));
    return info;
}

const std::vector<engine::Ref<BaseItem>>& PriceConfig::TreeView() const {
    // Filled once and then kept; while it is still empty, for instance without a database, each
    // call tries again.
    if (treeView.empty())
        if (auto database = GameDatabase::Instance())
            for (const char* category : {"Currency", "BluePrint", "HeroBluePrint"})
                for (BaseItem* i : database->GetItems<BaseItem>(category)) treeView.emplace_back(i);
    return treeView;
}

void PriceConfig::describe(engine::FieldList<PriceConfig>& f) {
    f.field("item", &PriceConfig::item);
    f.field("value", &PriceConfig::value);
}
