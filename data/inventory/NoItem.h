#pragma once
// A drop rule that drops nothing (a blank on a wheel or in a chest).

#include "data/inventory/ItemExtractConfig.h"

class NoItem : public ItemExtractConfig {
public:
    std::optional<ItemTreasureInfo> ExtractData() const override { return std::nullopt; }
};
