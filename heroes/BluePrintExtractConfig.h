#pragma once
// A drop rule of equipment blueprints: the base rule's quantity and rank, with the item one
// weighted pick of `items` (no item when nothing can be picked).

#include <vector>

#include "data/inventory/BluePrint.h"
#include "data/inventory/ItemExtractConfig.h"
#include "data/inventory/RandomWeightConfig.h"

struct BluePrintRandomConfig : RandomConfig<engine::Ref<BluePrint>> {};

class BluePrintExtractConfig : public ItemExtractConfig {
public:
    std::vector<BluePrintRandomConfig> items;

    std::optional<ItemTreasureInfo> ExtractData() const override;

    static void describe(engine::FieldList<BluePrintExtractConfig>& f);
};
