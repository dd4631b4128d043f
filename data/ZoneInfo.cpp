/*
 * Answers claim queries by step and repairs the length of the claim list.
 */
#include "data/ZoneInfo.h"

bool ZoneInfo::IsClaimReward(int step) const {
    return step >= 0 && static_cast<size_t>(step) < claimRewards.size() && claimRewards[static_cast<size_t>(step)];
}

// Existing claims keep their places: a lone claimed step becomes true, false, false, and a fourth
// entry is cut off.
void ZoneInfo::Normalize() { claimRewards.resize(RewardSteps, false); }

void ZoneInfo::describe(engine::FieldList<ZoneInfo>& f) {
    f.field("zoneIndex", &ZoneInfo::zoneIndex);
    f.field("isUnlock", &ZoneInfo::isUnlock);
    f.field("claimRewards", &ZoneInfo::claimRewards);
}
