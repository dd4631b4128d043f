#pragma once
// Hero equipment: worn in a slot category, whose main bonus grows with the item's rank, plus
// the bonuses the item unlocks as it climbs in rank and sub-rank.
//
// Every query takes r = the larger of the given rank and the item's own rank (an item never
// counts below its base rank). The rank index is r for r < 3 and r + sub-rank from 3 on:
// ranks 0 to 2 have one main-bonus row each, then each sub-rank moves one row further.
//   GetMainBooster         mainBooster[index] of the slot category; absent (with a warning)
//                          when the slot category or that row is missing
//   GetBoosters            stat bonuses with rank < r and levelRank ≤ sub-rank (not base ones)
//   GetBaseBoosters        base boosters of type STAT with rank ≤ r and levelRank ≤ sub-rank
//   GetControllerBoosters  use effects with rank ≤ r and levelRank ≤ sub-rank
// All in list order. Callers pass a stack's Rank and Rank1.

#include <optional>
#include <string>
#include <vector>

#include "data/inventory/EquipmentCategorySlot.h"
#include "data/inventory/EquipmentItem.h"
#include "data/inventory/RankBoosterConfig.h"
#include "data/stats/StatModiferConfig.h"

class CharacterEquipmentItem : public EquipmentItem {
public:
    engine::Ref<EquipmentCategorySlot> categorySlot;
    std::vector<RankBoosterConfig> rankBoosterConfig;
    // Kept in the asset; nothing reads them.
    std::vector<engine::Ref<RPG::Scripts::Inventory::BaseItem>> attachItems;
    std::string boneEquip = "HandWeapon";
    // Special S-grade items, which random equipment drops never yield.
    bool itemS = false;

    // The index for the two values as given (no base rank applied).
    int GetRankIndex(int r, int subRank) const { return r < 3 ? r : r + subRank; }

    std::optional<StatModiferConfig> GetMainBooster(int rank, int subRank) const;
    std::vector<StatModiferConfig> GetBoosters(int rank, int subRank) const;
    // Rows of this item's list, valid while the item lives.
    std::vector<const RankBoosterConfig*> GetBaseBoosters(int rank, int subRank) const;
    std::vector<const RankBoosterConfig*> GetControllerBoosters(int rank, int subRank) const;

    static void describe(engine::FieldList<CharacterEquipmentItem>& f);

private:
    int effectiveRank(int rank_) const { return rank_ > rank ? rank_ : rank; }
};
