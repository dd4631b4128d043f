#pragma once
// The items of one chest step, shared by every chapter.

#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"

namespace Trovek {

struct Reward {
    std::vector<ItemWithQuantity> rewards;

    static void describe(engine::FieldList<Reward>& f);
};

}  // namespace Trovek
