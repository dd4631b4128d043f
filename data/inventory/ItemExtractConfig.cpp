/*
 * Rolls the quantity and rank of one drop and leaves its item unset, so a derived rule has to
 * supply the item before a package keeps the drop. The weight is not read here; ItemPackage uses
 * it to choose between rules.
 */
#include "data/inventory/ItemExtractConfig.h"

#include "engine/data/Kinds.h"

std::optional<ItemTreasureInfo> ItemExtractConfig::ExtractData() const {
    ItemTreasureInfo drop;
    const auto fromRange = [&] { return engine::Random::range(randomQuantity.x, randomQuantity.y); };
    if (!configRank) {
        drop.quantity = fromRange();
        return drop;
    }
    // A filled table whose pick comes back null leaves the quantity at 0, and ItemPackage then
    // discards the drop.
    if (!quantityConfig.empty()) {
        if (const IntRandomConfig* picked = RPG::Script::Inventory::RPGUltis::RandomWithWeight(quantityConfig))
            drop.quantity = picked->value;
    } else if (rankConfig.empty()) {
        drop.quantity = fromRange();
        return drop;
    } else {
        drop.quantity = 1;
    }
    if (!rankConfig.empty())
        if (const IntRandomConfig* picked = RPG::Script::Inventory::RPGUltis::RandomWithWeight(rankConfig))
            drop.rank = picked->value;
    return drop;
}

std::string ItemExtractConfig::Quantity() const {
    if (configRank) return std::string();
    std::string text = std::to_string(randomQuantity.x);
    // The bounds are shown as stored: {3, 3} gives "3" and {2, 5} gives "2 - 5".
    if (randomQuantity.y != randomQuantity.x) text += " - " + std::to_string(randomQuantity.y);
    return text;
}

void ItemExtractConfig::describe(engine::FieldList<ItemExtractConfig>& f) {
    f.base<IExtract>();
    f.field("weight", &ItemExtractConfig::weight);
    f.field("configRank", &ItemExtractConfig::configRank);
    f.field("quantityConfig", &ItemExtractConfig::quantityConfig);
    f.field("rankConfig", &ItemExtractConfig::rankConfig);
    f.field("randomQuantity", &ItemExtractConfig::randomQuantity);
}

ENGINE_KIND(ItemExtractConfig);
