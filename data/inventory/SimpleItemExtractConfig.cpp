/*
 * Narrows the general drop rule to one fixed item.
 */
#include "data/inventory/SimpleItemExtractConfig.h"

#include "engine/data/Kinds.h"

std::optional<ItemTreasureInfo> SimpleItemExtractConfig::ExtractData() const {
    std::optional<ItemTreasureInfo> drop = ItemExtractConfig::ExtractData();
    // The base rule decides whether there is a drop at all; an absent result passes through
    // untouched, and only a present one gets this rule's item.
    if (drop) drop->item = item;
    return drop;
}

void SimpleItemExtractConfig::describe(engine::FieldList<SimpleItemExtractConfig>& f) {
    f.base<ItemExtractConfig>();
    f.field("item", &SimpleItemExtractConfig::item);
}

ENGINE_KIND(SimpleItemExtractConfig);
