#pragma once
// A drop rule for one fixed item.

#include "data/inventory/ItemExtractConfig.h"

class SimpleItemExtractConfig : public ItemExtractConfig {
public:
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;

    std::optional<ItemTreasureInfo> ExtractData() const override;

    static void describe(engine::FieldList<SimpleItemExtractConfig>& f);
};
