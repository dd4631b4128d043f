/*
 * Turns a rank and sub-rank into the bonuses an item grants. The main bonus is read by index from
 * the slot category's table, while the other three queries filter the item's own
 * rankBoosterConfig. All of them first raise the given rank to the item's own.
 */
#include "data/inventory/CharacterEquipmentItem.h"

#include "data/DataLog.h"
#include "engine/data/Kinds.h"

std::optional<StatModiferConfig> CharacterEquipmentItem::GetMainBooster(int rank_, int subRank) const {
    // For an item of base rank 2, rank 1 still reads row 2; rank 4 with sub-rank 1 reads row 5.
    const int index = GetRankIndex(effectiveRank(rank_), subRank);
    const EquipmentCategorySlot* slot = categorySlot.get();
    if (!slot) {
        DataLog::warnOnce("CharacterEquipmentItem \"" + ID + "\" has no slot category; no main bonus");
        return std::nullopt;
    }
    if (index < 0 || static_cast<size_t>(index) >= slot->mainBooster.size()) {
        DataLog::warnOnce("CharacterEquipmentItem \"" + ID + "\": the slot category \"" + slot->ID + "\" has no main bonus row " +
                          std::to_string(index) + " (" + std::to_string(slot->mainBooster.size()) + " rows)");
        return std::nullopt;
    }
    return slot->mainBooster[static_cast<size_t>(index)].booster.ToStatModiferConfig();
}

// The rank test is strict: a row of rank 2 counts from rank 3 on. The sub-rank is tested on its
// own, so rank 5 with sub-rank 0 still lacks a row whose levelRank is 1.
std::vector<StatModiferConfig> CharacterEquipmentItem::GetBoosters(int rank_, int subRank) const {
    const int r = effectiveRank(rank_);
    std::vector<StatModiferConfig> out;
    for (const auto& b : rankBoosterConfig)
        if (b.rank < r && b.levelRank <= subRank && !b.baseEquipmentBooster && b.typeBoost != TypeBooster::ITEM_CONTROLLER)
            out.push_back(b.boosters.booster.ToStatModiferConfig());
    return out;
}

// Returns pointers into rankBoosterConfig, so adding or removing rows there can invalidate them
// even while the item lives.
std::vector<const RankBoosterConfig*> CharacterEquipmentItem::GetBaseBoosters(int rank_, int subRank) const {
    const int r = effectiveRank(rank_);
    std::vector<const RankBoosterConfig*> out;
    for (const auto& b : rankBoosterConfig)
        if (b.rank <= r && b.levelRank <= subRank && b.baseEquipmentBooster && b.typeBoost == TypeBooster::STAT)
            out.push_back(&b);
    return out;
}

// baseEquipmentBooster is not looked at here; a controller row counts either way.
std::vector<const RankBoosterConfig*> CharacterEquipmentItem::GetControllerBoosters(int rank_, int subRank) const {
    const int r = effectiveRank(rank_);
    std::vector<const RankBoosterConfig*> out;
    for (const auto& b : rankBoosterConfig)
        if (b.rank <= r && b.levelRank <= subRank && b.typeBoost == TypeBooster::ITEM_CONTROLLER) out.push_back(&b);
    return out;
}

void CharacterEquipmentItem::describe(engine::FieldList<CharacterEquipmentItem>& f) {
    f.base<EquipmentItem>();
    f.field("categorySlot", &CharacterEquipmentItem::categorySlot);
    f.field("rankBoosterConfig", &CharacterEquipmentItem::rankBoosterConfig);
    f.field("attachItems", &CharacterEquipmentItem::attachItems);
    f.field("boneEquip", &CharacterEquipmentItem::boneEquip);
    f.field("itemS", &CharacterEquipmentItem::itemS);
}

ENGINE_KIND(CharacterEquipmentItem);
