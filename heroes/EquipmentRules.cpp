/*
 * Computes and applies the rules for equipment levels, ranks, stats, sorting and merging, as free
 * functions that keep no state of their own. Upgrades run from the category level through its
 * prices and the item's cap to payment; merges run from MergeRefusal through NextRank to the
 * changed stack. Both finish their checks before the first write, so a refusal leaves the record
 * as it was. Levels live in two places: the category level in GameData, which sets prices and is
 * held against the cap, and each stack's own level in its data.
 */
#include "heroes/EquipmentRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/GameConfig.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/inventory/IEquipData.h"
#include "data/inventory/ItemInstance.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace EquipmentRules {

using RPG::Scripts::Inventory::BaseItem;

// The pointer leads into the hub variable's own value, so writing through it changes the live
// record. A missing hub or variable gives null.
GameData* Record() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    GameDataVariable* variable = hub ? hub->gameDataVariable.get() : nullptr;
    return variable ? &variable->value() : nullptr;
}

Inventory* MainInventory() {
    GameData* data = Record();
    return data ? data->mainGameInventory.get() : nullptr;
}

// Ranks 3 and 4 are split into sub-steps, the others are single steps. The ladder from rank 2 runs
// 3.0, 3.1, 3.2, 4.0, 4.1, 4.2, 4.3, 5.0, so leaving rank 3 takes three merges and leaving rank 4
// takes four. Below rank 3 the sub-rank is ignored.
std::optional<RankStep> NextRank(int rank, int subRank) {
    if (rank >= MaxRank) return std::nullopt;
    if (rank == 3) return subRank >= 2 ? RankStep{4, 0} : RankStep{3, subRank + 1};
    if (rank == 4) return subRank >= 3 ? RankStep{5, 0} : RankStep{4, subRank + 1};
    return RankStep{rank + 1, 0};
}

bool IsEquipped(const SlotInventory& slot) {
    // The cast yields null both for a stack without data and for data of a kind that cannot be
    // worn; either counts as not worn.
    const auto* equip = dynamic_cast<const IEquipData*>(slot.dataExtend.get());
    return equip && equip->IsEquip();
}

IExtendData& EnsureData(SlotInventory& slot) {
    if (!slot.dataExtend) {
        const BaseItem* item = slot.GetItem();
        // A stack whose item cannot be found gets a plain ItemInstance, so the reference returned
        // is valid in each case.
        slot.dataExtend = item ? item->Data() : std::make_unique<ItemInstance>();
    }
    return *slot.dataExtend;
}

int CategoryLevel(const GameData& data, const std::string& categoryID) {
    // Looked up with find, so asking for a level does not add an entry for a category that has not
    // been upgraded.
    auto it = data.levelSlotUpgrade.find(categoryID);
    return it == data.levelSlotUpgrade.end() ? 1 : it->second;
}

int CapRank(const CharacterEquipmentItem& item, const SlotInventory& slot) {
    const int stackRank = slot.dataExtend ? slot.dataExtend->Rank() : 0;
    // A base rank of 2 on a stack merged up to 4 gives 4; a stack without data counts as 0 and
    // leaves the base rank.
    return std::max(item.rank, stackRank);
}

std::optional<int> LevelCap(const CharacterEquipmentItem& item, const SlotInventory& slot) {
    const int r = CapRank(item, slot);
    GameConfig* config = GameConfig::Instance().get();
    // The negative test comes before the cast to size_t. A table of five entries covers ranks 0 to
    // 4, so rank 5 is reported and gives no cap.
    if (!config || r < 0 || static_cast<size_t>(r) >= config->limitLevel.size()) {
        engine::Log::error("Equipment \"" + item.ID + "\" at rank " + std::to_string(r) +
                           ": GameConfig.limitLevel has no cap for that rank (" +
                           std::to_string(config ? config->limitLevel.size() : 0) + " entries)");
        return std::nullopt;
    }
    return config->limitLevel[static_cast<size_t>(r)];
}

std::vector<PriceInfo> Prices(const EquipmentCategorySlot& category, int level, const Inventory& inventory) {
    std::vector<PriceInfo> out;
    for (const PriceConfig& row : category.priceUpgrade) {
        PriceInfo info = row.GetDisplayItemInfoAtLevel(level);
        // A row without an item counts as nothing held. Results keep the order of the rows, which
        // the panel relies on for its two price lines.
        info.existItem = row.item ? inventory.GetQuantity(row.item.get()) : 0;
        out.push_back(info);
    }
    return out;
}

bool Affordable(const std::vector<PriceInfo>& prices) {
    return std::all_of(prices.begin(), prices.end(), [](const PriceInfo& p) { return p.existItem >= p.quantity; });
}

// The order of the checks decides which answer the player gets: content errors first, then the
// price, then the cap. A stack at its cap with too few items therefore reports NotEnoughItem, not
// MaxLevel.
UpgradeResult UpgradeOnce(GameData& data, SlotInventory& slot, bool apply) {
    auto* item = slot.GetItem<CharacterEquipmentItem>();
    const EquipmentCategorySlot* category = item ? item->categorySlot.get() : nullptr;
    Inventory* inventory = data.mainGameInventory.get();
    if (!category || !inventory) {
        engine::Log::error("Equipment \"" + slot.item + "\" has no slot category; it cannot be upgraded");
        return UpgradeResult::BadContent;
    }
    // Tested before anything is priced or paid, because the payment below hands each row's item to
    // the inventory.
    for (const PriceConfig& row : category->priceUpgrade)
        if (!row.item) {
            engine::Log::error("Slot category \"" + category->ID + "\" has a price row without item");
            return UpgradeResult::BadContent;
        }
    const int level = CategoryLevel(data, category->ID);
    const std::vector<PriceInfo> prices = Prices(*category, level, *inventory);
    for (const PriceInfo& p : prices)
        if (p.quantity < 0) {
            engine::Log::error("Slot category \"" + category->ID + "\" has a negative price at level " +
                               std::to_string(level));
            return UpgradeResult::BadContent;
        }
    if (!Affordable(prices)) return UpgradeResult::NotEnoughItem;
    const std::optional<int> cap = LevelCap(*item, slot);
    if (!cap) return UpgradeResult::BadContent;
    if (level >= *cap) return UpgradeResult::MaxLevel;
    if (!apply) return UpgradeResult::Upgraded;
    for (const PriceInfo& p : prices) {
        // Fractions are dropped when paying: a price of 12.7 takes 12 items, although Affordable
        // compares the holding with 12.7. An amount that comes down to 0 is skipped.
        const auto amount = static_cast<int>(std::trunc(p.quantity));
        if (amount > 0) inventory->AddItem(p.item.get(), -amount);
    }
    // Creates the entry on a category's first upgrade, going from the implied level 1 to 2. The
    // stack's own level rises separately and need not equal the category's.
    data.levelSlotUpgrade[category->ID] = level + 1;
    IExtendData& stack = EnsureData(slot);
    stack.Level(stack.Level() + 1);
    return UpgradeResult::Upgraded;
}

// Neighbouring PercentAdd entries are summed and applied as one factor, while each PercentMult
// multiplies by itself. Base 100 with Flat 10, then PercentAdd 0.1 and 0.2, gives 110 x 1.3 = 143;
// as two PercentMult entries it would be 110 x 1.1 x 1.2 = 145.2. List order matters, since a Flat
// entry after the percentages is not scaled by them.
double CalculateFinalValue(const std::vector<StatModiferConfig>& modifiers, double baseValue) {
    double value = baseValue;
    double percentSum = 0;
    for (size_t i = 0; i < modifiers.size(); ++i) {
        const StatModiferConfig& m = modifiers[i];
        const double amount = m.stat.GetValueAtLevel(m.Level());
        switch (m.statModType) {
            case StatModType::Flat: value += amount; break;
            case StatModType::PercentAdd:
                percentSum += amount;
                // The sum is applied at the end of a run, which is either the last modifier or one
                // followed by another type. Without the reset a later run would include this one
                // again.
                if (i + 1 == modifiers.size() || modifiers[i + 1].statModType != StatModType::PercentAdd) {
                    value *= 1 + percentSum;
                    percentSum = 0;
                }
                break;
            case StatModType::PercentMult: value *= 1 + amount; break;
            default: break;
        }
    }
    return std::nearbyint(value * 10000.0) / 10000.0;
}

// Keys are compared from strongest to weakest and the first difference decides. Null stacks go
// last, then come higher rank, itemS pieces, higher sub-rank and category id, with the item name
// settling what is left.
int CompareInventory(const std::shared_ptr<SlotInventory>& x, const std::shared_ptr<SlotInventory>& y) {
    if (x == y) return 0;
    if (!x) return 1;
    if (!y) return -1;
    if (x->dataExtend && y->dataExtend) {
        const bool ex = IsEquipped(*x), ey = IsEquipped(*y);
        if (ex != ey) return ex ? -1 : 1;
    }
    const int rx = x->GetRank(), ry = y->GetRank();
    if (rx != ry) return rx > ry ? -1 : 1;
    const auto* ix = x->Empty() ? nullptr : x->GetItem<CharacterEquipmentItem>();
    const auto* iy = y->Empty() ? nullptr : y->GetItem<CharacterEquipmentItem>();
    if (ix && iy) {
        if (ix->itemS != iy->itemS) return ix->itemS ? -1 : 1;
        const int sx = x->GetRank1(), sy = y->GetRank1();
        if (sx != sy) return sx > sy ? -1 : 1;
        const std::string cx = ix->categoryItem ? ix->categoryItem->id() : "";
        const std::string cy = iy->categoryItem ? iy->categoryItem->id() : "";
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    return x->item.compare(y->item);
}

namespace {
// Matches by address, not by content, so a copy of a stack with equal values does not count as
// held.
std::shared_ptr<SlotInventory> held(const Inventory& inventory, const SlotInventory* slot) {
    for (const auto& s : inventory.slots)
        if (s.get() == slot) return s;
    return nullptr;
}
}  // namespace

// Each check protects the ones after it: the main stack is known to be valid before its rank is
// read, and the count is known to be two before materials[0] is compared.
std::string MergeRefusal(const Inventory& inventory, const std::shared_ptr<SlotInventory>& main,
                         const std::vector<std::shared_ptr<SlotInventory>>& materials) {
    if (!main || main->Empty() || !held(inventory, main.get())) return "the main stack is not in the inventory";
    if (!main->GetItem<CharacterEquipmentItem>()) return "\"" + main->item + "\" is not equipment";
    if (!NextRank(main->GetRank(), main->GetRank1())) return "\"" + main->item + "\" is at the last rank";
    if (materials.size() != 2) return "a merge takes two materials";
    for (size_t i = 0; i < materials.size(); ++i) {
        const auto& m = materials[i];
        if (!m || m->Empty() || !held(inventory, m.get())) return "a material is not in the inventory";
        if (m == main || (i == 1 && m == materials[0])) return "a stack is used twice";
        if (m->item != main->item || m->category != main->category) return "a material is another item";
        // The rank must be equal, but a lower sub-rank will do: a main at 3.2 accepts a material
        // at 3.0, while a main at 3.0 refuses one at 3.1.
        if (m->GetRank() != main->GetRank() || m->GetRank1() > main->GetRank1()) return "a material has another rank";
        if (m->quantity < 1) return "a material is empty";
    }
    return {};
}

bool Merge(Inventory& inventory, const std::shared_ptr<SlotInventory>& main,
           const std::vector<std::shared_ptr<SlotInventory>>& materials,
           std::vector<std::shared_ptr<SlotInventory>>* unequipped) {
    const std::string refusal = MergeRefusal(inventory, main, materials);
    if (!refusal.empty()) {
        engine::Log::warning("Merge refused: " + refusal);
        return false;
    }
    // Dereferenced without a test because MergeRefusal has already turned away a main with no next
    // rank.
    const RankStep next = *NextRank(main->GetRank(), main->GetRank1());
    for (const auto& m : materials)
        if (IsEquipped(*m)) {
            // Done while the material is still in the inventory. The data pointer is known to be
            // set, since IsEquipped is false without it.
            m->dataExtend->IsEquip(false);
            if (unequipped) unequipped->push_back(m);
        }
    for (const auto& m : materials) inventory.RemoveItem(m, 1);
    IExtendData& data = EnsureData(*main);
    data.Rank(next.rank);
    data.Rank1(next.subRank);
    // Resets the stack's own level alone; the category level bought through upgrades stays, and so
    // does the main stack's worn flag.
    data.Level(1);
    return true;
}

namespace {
// Parses the rounded text back into a number and prints that, with single choosing the float or
// double form of toString.
std::string plain(const std::string& rounded, bool single) {
    if (single) return engine::toString(std::strtof(rounded.c_str(), nullptr));
    return engine::toString(std::strtod(rounded.c_str(), nullptr));
}
}  // namespace

std::string NumberText(double value) {
    // Infinities and NaN skip the round trip through text. For a finite value, 0.1 + 0.2 is stored
    // as 0.30000000000000004, and 15 digits turn it back into 0.3.
    if (!std::isfinite(value)) return engine::toString(value);
    return plain(engine::toString(value, "G15", engine::NumberCulture::invariant()), false);
}

std::string NumberText(float value) {
    if (!std::isfinite(value)) return engine::toString(value);
    return plain(engine::toString(value, "G7", engine::NumberCulture::invariant()), true);
}

}  // namespace EquipmentRules
