#pragma once
// A drop rule for a random database item of the given categories (database order, each
// equally likely); without such an item the drop has none.

#include <vector>

#include "data/CategoryItem.h"
#include "data/inventory/ItemExtractConfig.h"

class CategoryExtractConfig : public ItemExtractConfig {
public:
    std::vector<engine::Ref<CategoryItem>> CategoryItems;

    std::optional<ItemTreasureInfo> ExtractData() const override;

    static void describe(engine::FieldList<CategoryExtractConfig>& f);
};
