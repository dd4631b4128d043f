/*
 * Registers the fields of a zone, of a chest step and of a chest's item list with the engine's
 * field descriptions, each under its member's own name; Reward and RewardChapter have their
 * describe functions here, beside LevelElementData's.
 */
#include "battle/LevelElementData.h"

#include "battle/Reward.h"

namespace Trovek {

void RewardChapter::describe(engine::FieldList<RewardChapter>& f) {
    f.field("levelClaim", &RewardChapter::levelClaim);
    f.field("quantity", &RewardChapter::quantity);
}

void Reward::describe(engine::FieldList<Reward>& f) { f.field("rewards", &Reward::rewards); }

void LevelElementData::describe(engine::FieldList<LevelElementData>& f) {
    f.field("zoneId", &LevelElementData::zoneId);
    f.field("zoneName", &LevelElementData::zoneName);
    f.field("map", &LevelElementData::map);
    f.field("waves", &LevelElementData::waves);
    f.field("rewards", &LevelElementData::rewards);
}

}  // namespace Trovek
