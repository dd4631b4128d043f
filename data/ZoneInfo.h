#pragma once
// Saved progress of one chapter: whether it is unlocked and which of its three chest
// steps have been claimed.

#include <vector>

#include "engine/data/Fields.h"

class ZoneInfo {
public:
    static constexpr int RewardSteps = 3;

    // Chapter index, counted from 0.
    int zoneIndex = 0;
    bool isUnlock = false;
    std::vector<bool> claimRewards = std::vector<bool>(RewardSteps, false);

    ZoneInfo() = default;
    ZoneInfo(int zoneIndex_, bool isUnlock_) : zoneIndex(zoneIndex_), isUnlock(isUnlock_) {}

    // False for a step outside 0..2.
    bool IsClaimReward(int step) const;

    // Back to exactly three steps after a load: an edited or older record may hold another
    // count (missing steps read unclaimed).
    void Normalize();

    static void describe(engine::FieldList<ZoneInfo>& f);
};
