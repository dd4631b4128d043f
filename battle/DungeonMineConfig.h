#pragma once
// The dungeon mine's configuration: the fortune wheel's slices, its levels (level index i is
// played for mine level i + 1; each has at least 6 waves, the mine's victory comes with the
// sixth) and the weapon board's rates per mine level index.

#include <vector>

#include "battle/LevelElementData.h"
#include "battle/RatePerChapter.h"
#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"
#include "framework/GlobalConfig.h"

namespace Trovek {

// One slice of the fortune wheel: its reward (an item or a package, with a quantity) and its
// weight.
struct DungeonCoinFortuneReward {
    ItemWithQuantity reward;
    int rate = 0;

    static void describe(engine::FieldList<DungeonCoinFortuneReward>& f);
};

class DungeonMineConfig : public GlobalConfig<DungeonMineConfig> {
public:
    static constexpr int WavesToVictory = 6;

    std::vector<DungeonCoinFortuneReward> fortuneRewards;
    // Designer data that nothing reads.
    std::vector<DungeonCoinFortuneReward> specialFortuneRewards;
    std::vector<LevelElementData> levels;
    std::vector<RatePerChapter> DropWeaponRateModeMine;

    static void describe(engine::FieldList<DungeonMineConfig>& f);
};

}  // namespace Trovek
