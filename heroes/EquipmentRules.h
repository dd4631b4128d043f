#pragma once
// The rules the equipment screens share: stat preview maths, the grid order, the category
// upgrade level and its cap, the rank ladder of a merge, and the changes of the saved main
// inventory (upgrade, equip flags, merge), each checked in full before anything changes.
//
// Changes here only touch the record; the screens wrap them in GameManager::ChangeRecord so
// the record is saved once and announced after.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/EquipmentCategorySlot.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/PriceInfo.h"
#include "data/inventory/SlotInventory.h"
#include "data/stats/StatModiferConfig.h"

namespace EquipmentRules {

// The save record of the hub and its main inventory; null before the game manager started.
GameData* Record();
Inventory* MainInventory();

// Rank 5 is the last: every rank table stops there.
inline constexpr int MaxRank = 5;

struct RankStep {
    int rank = 0;
    int subRank = 0;
};

// The result of merging three stacks whose main has rank r and sub-rank s; none at rank 5.
std::optional<RankStep> NextRank(int rank, int subRank);

// The stack's data says it is worn.
bool IsEquipped(const SlotInventory& slot);
// The stack's per-stack data, made fresh from its item when it has none.
IExtendData& EnsureData(SlotInventory& slot);

// GameData.levelSlotUpgrade of the category, 1 when absent.
int CategoryLevel(const GameData& data, const std::string& categoryID);
// The rank index R = max(base rank, stack rank) the cap table is read at.
int CapRank(const CharacterEquipmentItem& item, const SlotInventory& slot);
// GameConfig.limitLevel[R]; none (with an error naming the item) when the table lacks R.
std::optional<int> LevelCap(const CharacterEquipmentItem& item, const SlotInventory& slot);

// The price rows of the category at a level, with what the inventory holds of each item.
std::vector<PriceInfo> Prices(const EquipmentCategorySlot& category, int level, const Inventory& inventory);
// Every row is covered (an empty list is).
bool Affordable(const std::vector<PriceInfo>& prices);

enum class UpgradeResult { Upgraded, NotEnoughItem, MaxLevel, BadContent };
// One level of the stack's category, paid from `data`'s main inventory at the category
// level: every price row is tested before any is paid; refused at the item's cap. With
// `apply` false nothing changes: the result says what an upgrade would do.
UpgradeResult UpgradeOnce(GameData& data, SlotInventory& slot, bool apply = true);

// Modifiers applied in list order to a base value, rounded to 4 decimals, halves to even.
double CalculateFinalValue(const std::vector<StatModiferConfig>& modifiers, double baseValue);

// Below 0 when x sorts before y in the equipment grid.
int CompareInventory(const std::shared_ptr<SlotInventory>& x, const std::shared_ptr<SlotInventory>& y);

// Why a merge of these three stacks cannot happen; empty when it can.
std::string MergeRefusal(const Inventory& inventory, const std::shared_ptr<SlotInventory>& main,
                         const std::vector<std::shared_ptr<SlotInventory>>& materials);
// Takes the materials (unequipping worn ones first, listed in `unequipped`) and moves the
// main one rank step up at level 1. Nothing changes when MergeRefusal has a reason.
bool Merge(Inventory& inventory, const std::shared_ptr<SlotInventory>& main,
           const std::vector<std::shared_ptr<SlotInventory>>& materials,
           std::vector<std::shared_ptr<SlotInventory>>* unequipped);

// A number as players read it: rounded to 15 significant digits (7 for single precision)
// first, so 0.15 x 100 reads "15".
std::string NumberText(double value);
std::string NumberText(float value);

}  // namespace EquipmentRules
