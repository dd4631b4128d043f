#pragma once
// A daily-shop roll: one "Key2" three times in ten, otherwise one equipment item picked
// uniformly from the database's equipment, rank 0.

#include <optional>

#include "data/ProgressValue.h"
#include "data/inventory/IExtract.h"
#include "engine/data/Fields.h"

class RandomItemDailyShop : public IExtract {
public:
    static constexpr float KeyChance = 0.3f;

    // Kept for designers; no rule reads it.
    ProgressValue expUpLevel;

    // Absent when the database has neither the key nor any equipment to give.
    std::optional<ItemTreasureInfo> ExtractData() const override;

    static void describe(engine::FieldList<RandomItemDailyShop>& f);
};
