#pragma once
// The day and page rules both daily rewards share, on the game clock.
//
// - A day is new when its day of the year differs from that of the last claim (the year is not
//   compared). The earliest date, the default of a save that never claimed, always counts as
//   another day, so a fresh save on 1 January can claim too.
// - Long track: day d is a milestone when d >= 2 and (d - 2) is a multiple of 3. A page shows 15
//   days with five milestones from StartDay on; it turns to the next page right after its fifth
//   milestone (StartDay + 12) has passed, so counters 15k to 15k + 14 show page k (StartDay
//   15k + 2), and 0 to 14 page 0 (StartDay 2).

#include <functional>
#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/core/DateTime.h"
#include "home/DailyRewardConfig.h"

class DailyRewardRules {
public:
    static bool IsNewDay(engine::DateTime lastClaim, engine::DateTime now);
    static bool IsMilestone(int day);
    static int StartDay(int counter);
    // The page's progress bar: 0.075 at the first counter of a page, about 0.938 at its last.
    static float FillProgress(int counter);

    // One line per rule of the config that drops something, rolled now.
    static std::vector<ItemWithQuantity> Roll(const DailyRewardConfig& config);
    // What a claim grants: lines of the same item added up; a reward package of quantity n is
    // opened n times and each drop added the same way.
    static std::vector<ItemWithQuantity> Merge(const std::vector<ItemWithQuantity>& rewards);
    // A claim: the merged lines go to the reward popup's pending list and `record` moves the
    // box's counters, both in one store commit, so a kill leaves both or neither. Refused (and
    // logged under `box`) while no reward popup listens.
    static bool Grant(const std::string& box, int day, const std::vector<ItemWithQuantity>& rewards,
                      const std::function<void()>& record);
};
