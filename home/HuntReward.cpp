/*
 * Works out what is waiting to be claimed from two times and the stacks already rolled. GetReward
 * lists the saved stacks, asks RollsDue how many picks to make, writes each drop to both the list
 * and savedReward, and finally puts the time-based amounts in front. No clock is changed here: a
 * caller that keeps savedReward must advance the roll time by countReward periods, or the same
 * periods are rolled again.
 */
#include "home/HuntReward.h"

#include <algorithm>

#include "data/inventory/BaseItem.h"
#include "data/inventory/ItemExtractConfig.h"
#include "data/inventory/RandomWeightConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "home/HuntConfig.h"

using RPG::Scripts::Inventory::BaseItem;

namespace {

// Matches on the item's address, whereas mergeStack compares IDs because a saved stack is keyed by
// ID.
void mergeLine(std::vector<ItemWithQuantity>& list, BaseItem* item, int quantity, int rank) {
    auto same = std::find_if(list.begin(), list.end(), [&](const ItemWithQuantity& line) {
        return line.item.get() == item && line.rank == rank;
    });
    if (same != list.end()) same->quantity += quantity;
    else list.emplace_back(item, quantity, rank);
}

void mergeStack(std::vector<SlotInventory>& saved, BaseItem& item, int quantity, int rank) {
    auto same = std::find_if(saved.begin(), saved.end(), [&](const SlotInventory& stack) {
        return stack.item == item.ID && stack.GetRank() == rank;
    });
    if (same != saved.end()) {
        same->quantity += quantity;
        return;
    }
    std::unique_ptr<IExtendData> data = item.Data();
    if (data) data->Rank(rank);
    saved.emplace_back(item.ID, item.CategoryID(), quantity, std::move(data));
}

BaseItem* findItem(const char* id) { return engine::AssetDatabase::current().find<BaseItem>(id); }

}  // namespace

int HuntReward::RollsDue(engine::DateTime now, engine::DateTime timeClaim, engine::DateTime timeSpawnReward) {
    const engine::DateTime end = std::min(now, timeClaim + Cap());
    // Also keeps a roll time later than now from giving a negative count.
    if (end <= timeSpawnReward) return 0;
    // Whole periods only: 50 minutes give 2 rolls, and the other 10 minutes are not counted.
    const std::int64_t rolls = (end - timeSpawnReward).ticks() / RollPeriod().ticks();
    // Limited while still 64-bit, so a very old roll time cannot overflow the int.
    return static_cast<int>(std::min<std::int64_t>(rolls, MaxRolls));
}

std::vector<ItemWithQuantity> HuntReward::GetReward(const HuntConfig& config, int bestChapter, engine::DateTime now,
                                                    engine::DateTime timeClaim, engine::DateTime timeSpawnReward,
                                                    std::vector<SlotInventory>& savedReward, int& countReward) {
    countReward = 0;
    std::vector<ItemWithQuantity> list;
    // Must run before the rolls, which add to savedReward too; afterwards, new drops would be
    // listed twice.
    for (const SlotInventory& stack : savedReward)
        if (BaseItem* item = stack.GetItem(); item && stack.quantity > 0)
            mergeLine(list, item, stack.quantity, stack.GetRank());

    std::vector<ItemExtractConfig*> rolls;
    for (const auto& roll : config.rewards) rolls.push_back(roll.get());
    for (int n = RollsDue(now, timeClaim, timeSpawnReward); n > 0; --n) {
        // Counted before the pick, so an empty roll still uses up its period.
        ++countReward;
        const ItemExtractConfig* picked = RPG::Script::Inventory::RPGUltis::RandomWithWeight(rolls);
        if (!picked) continue;
        const std::optional<ItemTreasureInfo> drop = picked->ExtractData();
        if (!drop || !drop->item || drop->quantity <= 0) continue;
        mergeLine(list, drop->item.get(), drop->quantity, drop->rank);
        mergeStack(savedReward, *drop->item, drop->quantity, drop->rank);
    }

    double seconds = (now - timeClaim).totalSeconds();
    seconds = std::clamp(seconds, 0.0, Cap().totalSeconds());
    // A rate of 100 over 5400 seconds gives 150.
    const auto accrued = [&](int rate) { return static_cast<int>(static_cast<double>(rate) * seconds / 3600.0); };
    const int coins = accrued(config.CoinRate(bestChapter));
    const int exp = accrued(config.ExpRate(bestChapter));
    // Inserted before the coins, so that the coins' own insert at the front ends up first.
    if (exp >= 1)
        if (BaseItem* item = findItem("Exp")) list.insert(list.begin(), ItemWithQuantity(item, exp, 0));
    if (coins >= 1)
        if (BaseItem* item = findItem("Coin")) list.insert(list.begin(), ItemWithQuantity(item, coins, 0));
    return list;
}
