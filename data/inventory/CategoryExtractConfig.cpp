/*
 * Keeps the drop rolled by the base rule but swaps its item for a random database item from the
 * listed categories.
 */
#include "data/inventory/CategoryExtractConfig.h"

#include <algorithm>

#include "data/GameDatabase.h"
#include "engine/data/Kinds.h"

using RPG::Scripts::Inventory::BaseItem;

std::optional<ItemTreasureInfo> CategoryExtractConfig::ExtractData() const {
    std::optional<ItemTreasureInfo> drop = ItemExtractConfig::ExtractData();
    std::vector<BaseItem*> pool;
    if (auto database = GameDatabase::Instance())
        for (BaseItem* i : database->GetItems<BaseItem>()) {
            const CategoryItem* c = i->categoryItem.get();
            // Categories are compared by object, not by id, and an item without a category never
            // enters the pool.
            if (c && std::any_of(CategoryItems.begin(), CategoryItems.end(), [&](const auto& wanted) { return wanted.get() == c; }))
                pool.push_back(i);
        }
    // With an empty pool there is nothing to draw, so the drop keeps what the base rule gave it.
    if (drop && !pool.empty()) drop->item = pool[static_cast<size_t>(engine::Random::range(0, static_cast<int>(pool.size())))];
    return drop;
}

void CategoryExtractConfig::describe(engine::FieldList<CategoryExtractConfig>& f) {
    f.base<ItemExtractConfig>();
    f.field("CategoryItems", &CategoryExtractConfig::CategoryItems);
}

ENGINE_KIND(CategoryExtractConfig);
