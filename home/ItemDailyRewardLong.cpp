/*
 * Replaces the seven-day cell's choice of state and its title for milestone days, and leaves the
 * rest to ItemDailyReward.
 */
#include "home/ItemDailyRewardLong.h"

#include "engine/data/Kinds.h"

std::string ItemDailyRewardLong::StateFor(const DailyRewardItemInfo& data) const {
    const int current = Counter();
    if (data.index == current && CheckTimeDiff()) return "ClaimAble";
    // With the counter at 7 and today's claim made, milestone 7 falls through to "Claimed", where
    // the base class gives "Locked".
    if (current < data.index) return "Locked";
    return "Claimed";
}

std::string ItemDailyRewardLong::Title(const DailyRewardItemInfo& data) const { return std::to_string(data.index); }

void ItemDailyRewardLong::describe(engine::FieldList<ItemDailyRewardLong>& f) { f.base<ItemDailyReward>(); }

ENGINE_KIND(ItemDailyRewardLong);
