#pragma once
// Something that yields a drop.

#include <optional>

#include "data/inventory/ItemTreasureInfo.h"

class IExtract {
public:
    virtual ~IExtract() = default;
    // The drop; absent for a rule that drops nothing.
    virtual std::optional<ItemTreasureInfo> ExtractData() const = 0;
};
