#pragma once
// A drop rule for a random hero equipment item of the given slot categories (all of them
// when none is given), never an S-grade item; the chest rules refine it.

#include <vector>

#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/EquipmentCategorySlot.h"
#include "data/inventory/ItemExtractConfig.h"

class CharacterEquipmentExtractConfig : public ItemExtractConfig {
public:
    std::vector<engine::Ref<EquipmentCategorySlot>> equipSlotTypes;

    std::optional<ItemTreasureInfo> ExtractData() const override;

    // The drop with an item of the pool (one draw); unchanged when the pool is empty.
    ItemTreasureInfo ExtractCharacterEquip(ItemTreasureInfo drop) const;
    // Every hero equipment item of the database that is not S-grade and, when slot categories
    // are given, is worn in one of them; database order.
    std::vector<CharacterEquipmentItem*> GetPoolItem() const;

    static void describe(engine::FieldList<CharacterEquipmentExtractConfig>& f);
};
