/*
 * Turns one configured reward into the line to grant, opening it first when it is a package.
 */
#include "home/RewardConfig.h"

#include "data/inventory/ItemPackage.h"
#include "engine/core/Log.h"

std::vector<ItemWithQuantity> RewardConfig::Extract() const {
    if (!item) {
        engine::Log::error("RewardConfig: a reward without an item gives nothing");
        return {};
    }
    // The cast tells a package from a plain item; each call opens the package anew, so two calls
    // may give different items.
    if (const auto* package = dynamic_cast<const ItemPackage*>(item.get())) {
        const std::vector<ItemTreasureInfo> drops = package->Extract();
        if (drops.empty() || !drops.front().item) {
            engine::Log::error("RewardConfig: the package \"" + package->ID + "\" dropped nothing");
            return {};
        }
        // The drop's own quantity and rank are ignored: a drop of 5 under a configured quantity of
        // 2 gives 2.
        return {ItemWithQuantity(drops.front().item.get(), quantity, rank)};
    }
    return {ItemWithQuantity(item.get(), quantity, rank)};
}

void RewardConfig::describe(engine::FieldList<RewardConfig>& f) {
    f.field("item", &RewardConfig::item);
    f.field("quantity", &RewardConfig::quantity);
    f.field("rank", &RewardConfig::rank);
}
