/*
 * Rolls the base drop, then replaces its item with one drawn from a pool of hero equipment. The
 * pool is built afresh from the database for every draw, so nothing is cached between calls.
 */
#include "data/inventory/CharacterEquipmentExtractConfig.h"

#include <algorithm>

#include "data/GameDatabase.h"
#include "engine/data/Kinds.h"

std::optional<ItemTreasureInfo> CharacterEquipmentExtractConfig::ExtractData() const {
    std::optional<ItemTreasureInfo> drop = ItemExtractConfig::ExtractData();
    // A base rule that yields nothing ends here: no pool is built and no random draw is spent.
    if (drop) drop = ExtractCharacterEquip(*drop);
    return drop;
}

ItemTreasureInfo CharacterEquipmentExtractConfig::ExtractCharacterEquip(ItemTreasureInfo drop) const {
    const std::vector<CharacterEquipmentItem*> pool = GetPoolItem();
    if (!pool.empty()) drop.item = pool[static_cast<size_t>(engine::Random::range(0, static_cast<int>(pool.size())))];
    return drop;
}

std::vector<CharacterEquipmentItem*> CharacterEquipmentExtractConfig::GetPoolItem() const {
    std::vector<CharacterEquipmentItem*> pool;
    auto database = GameDatabase::Instance();
    if (!database) return pool;
    for (CharacterEquipmentItem* i : database->GetItems<CharacterEquipmentItem>()) {
        if (i->itemS) continue;
        const EquipmentCategorySlot* slot = i->categorySlot.get();
        // An item without a slot category passes only when equipSlotTypes is empty; testing slot
        // first keeps an empty reference in the list from matching it.
        if (!equipSlotTypes.empty() &&
            std::none_of(equipSlotTypes.begin(), equipSlotTypes.end(), [&](const auto& s) { return slot && s.get() == slot; }))
            continue;
        pool.push_back(i);
    }
    return pool;
}

void CharacterEquipmentExtractConfig::describe(engine::FieldList<CharacterEquipmentExtractConfig>& f) {
    f.base<ItemExtractConfig>();
    f.field("equipSlotTypes", &CharacterEquipmentExtractConfig::equipSlotTypes);
}

ENGINE_KIND(CharacterEquipmentExtractConfig);
