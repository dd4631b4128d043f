/*
 * Lets the base rule decide whether anything drops, then replaces the item with a weighted pick.
 */
#include "heroes/BluePrintExtractConfig.h"

#include "engine/data/Kinds.h"

std::optional<ItemTreasureInfo> BluePrintExtractConfig::ExtractData() const {
    std::optional<ItemTreasureInfo> drop = ItemExtractConfig::ExtractData();
    if (!drop) return drop;
    const BluePrintRandomConfig* picked = RPG::Script::Inventory::RPGUltis::RandomWithWeight(items);
    // The base rule's item is overwritten even when the pick fails, so it cannot slip through.
    drop->item = picked ? picked->value.get() : nullptr;
    return drop;
}

void BluePrintExtractConfig::describe(engine::FieldList<BluePrintExtractConfig>& f) {
    f.base<ItemExtractConfig>();
    f.field("items", &BluePrintExtractConfig::items);
}

ENGINE_KIND(BluePrintExtractConfig);
