#pragma once
// One row of a level sheet, read by the designer-time import (LevelReader): numbers as
// doubles, texts as written. Each row is a spawn loop of the wave WaveIndex; the first row
// of a wave also carries the wave's board rates.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/SpawnLoopInfo.h"
#include "engine/data/Fields.h"

namespace Trovek {

struct LevelEntity {
    double WaveIndex = 0;
    double Length = 0;
    double DelayStart = 0;
    double DelayLoop = 0;
    double DelayLoopTo = 0;
    double Loop = 0;
    std::string Enemy;
    double CycleCount = 0;
    double IntervalTime = 0;
    double IntervalTimeTo = 0;
    // "x,y,z"; a part that is not a number leaves that component 0, a fourth part is ignored.
    std::string Offset;
    double Quantity = 0;
    // Comma-separated whole-number weights.
    std::string RateWeapon;
    // Non-zero: a card roll after the wave.
    double RollCard = 0;
    std::string RateRankCard;
    double Slot = 0;

    // The row as a spawn loop: waits and widths as floats, counts cut to whole numbers, one
    // enemy of kind Enemy at level 1.
    SpawnLoopInfo ToSpawnInfo() const;

    // A comma-separated list of whole numbers (spaces around each allowed); nullopt when any
    // part is not one.
    static std::optional<std::vector<int>> WholeNumbers(std::string_view list);

    static void describe(engine::FieldList<LevelEntity>& f);
};

}  // namespace Trovek
