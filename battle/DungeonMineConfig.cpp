/*
 * Names the data fields of the mine configuration and of a wheel prize, and registers the
 * configuration as a kind.
 */
#include "battle/DungeonMineConfig.h"

#include "engine/data/Kinds.h"

namespace Trovek {

void DungeonCoinFortuneReward::describe(engine::FieldList<DungeonCoinFortuneReward>& f) {
    f.field("reward", &DungeonCoinFortuneReward::reward);
    f.field("rate", &DungeonCoinFortuneReward::rate);
}

void DungeonMineConfig::describe(engine::FieldList<DungeonMineConfig>& f) {
    // Order matters: the wheel uses an entry's position as its slice index.
    f.field("fortuneRewards", &DungeonMineConfig::fortuneRewards);
    f.field("specialFortuneRewards", &DungeonMineConfig::specialFortuneRewards);
    f.field("levels", &DungeonMineConfig::levels);
    f.field("DropWeaponRateModeMine", &DungeonMineConfig::DropWeaponRateModeMine);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::DungeonMineConfig);
