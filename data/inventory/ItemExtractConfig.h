#pragma once
// A drop rule of a reward package. The base yields a quantity and a rank; the kinds fill in
// the item.
//
// Quantity and rank: without configRank, a whole-number draw in [x, y) of randomQuantity and
// rank 0. With configRank: the quantity is a weighted pick of quantityConfig (0 when nothing
// can be picked), or, when both tables are empty, the range draw with rank 0; with only
// rankConfig set it is 1. The rank is a weighted pick of rankConfig (0 when empty or nothing
// can be picked).

#include <optional>
#include <string>
#include <vector>

#include "data/inventory/IExtract.h"
#include "data/inventory/IntPair.h"
#include "data/inventory/ItemTreasureInfo.h"
#include "data/inventory/RandomWeightConfig.h"
#include "engine/data/Fields.h"

class ItemExtractConfig : public IExtract {
public:
    // Chance weight within a package; 0 = always dropped, below 0 = never.
    float weight = 1;
    bool configRank = false;
    std::vector<IntRandomConfig> quantityConfig;
    std::vector<IntRandomConfig> rankConfig;
    // x inclusive, y exclusive.
    IntPair randomQuantity{1, 1};

    std::optional<ItemTreasureInfo> ExtractData() const override;

    // Display text of the quantity: "" with configRank, else x, or "x - y" when they differ.
    std::string Quantity() const;

    static void describe(engine::FieldList<ItemExtractConfig>& f);
};
