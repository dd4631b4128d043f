#pragma once
// The hunt's pending idle rewards, from its two saved times.
//
// Items: every whole 20 minutes from the roll time rolls one pick of the settings' item rolls
// (by weight); a roll that yields nothing counts but adds nothing. Rolls cover only the first
// 24 hours after the last claim, like the coins: no roll period ends after timeClaim + 24 h,
// so at most 72 rolls wait between two claims however often the screen is opened. Each drop
// joins `savedReward` (the stacks kept in the save record between openings) and the list.
// Coins and experience: the rates at the best chapter times the time since timeClaim, capped
// at 24 hours, truncated; they are never stored. A time after `now` (a clock moved back)
// counts as no time at all.
//
// The list begins "Coin", then "Exp" (each only when at least 1, rank 0), then the saved
// stacks and the new drops, merged by item and rank.

#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "data/inventory/SlotInventory.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

class HuntConfig;

class HuntReward {
public:
    static constexpr int RollMinutes = 20;
    static constexpr int CapHours = 24;
    static constexpr int MaxRolls = CapHours * 60 / RollMinutes;
    static constexpr int QuickReconHours = 6;

    static engine::TimeSpan RollPeriod() { return engine::TimeSpan::fromMinutes(RollMinutes); }
    static engine::TimeSpan Cap() { return engine::TimeSpan::fromHours(CapHours); }

    static std::vector<ItemWithQuantity> GetReward(const HuntConfig& config, int bestChapter, engine::DateTime now,
                                                   engine::DateTime timeClaim, engine::DateTime timeSpawnReward,
                                                   std::vector<SlotInventory>& savedReward, int& countReward);

    // Whole roll periods waiting at `now` (what GetReward would roll).
    static int RollsDue(engine::DateTime now, engine::DateTime timeClaim, engine::DateTime timeSpawnReward);
};
