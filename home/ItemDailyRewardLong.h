#pragma once
// One milestone cell of the long daily track: the title is the milestone's day; the state is
// "ClaimAble" when the milestone is the track's day and no claim was made today, "Locked" for
// a day still ahead, else "Claimed". Otherwise as a seven-day cell.

#include "home/ItemDailyReward.h"

class ItemDailyRewardLong : public ItemDailyReward {
public:
    static void describe(engine::FieldList<ItemDailyRewardLong>& f);

protected:
    std::string StateFor(const DailyRewardItemInfo& data) const override;
    std::string Title(const DailyRewardItemInfo& data) const override;
};
