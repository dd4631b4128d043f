#pragma once
// The chapters of the game (zones in the data): chapter n, counted from 1, is zones[n - 1].
// `rewards` holds the items of the chapter chests, one list per chest step; each chapter
// gives their quantities.

#include <vector>

#include "battle/LevelElementData.h"
#include "battle/Reward.h"
#include "framework/GlobalConfig.h"

namespace Trovek {

class LevelData : public GlobalConfig<LevelData> {
public:
    std::vector<Reward> rewards;
    std::vector<LevelElementData> zones;

    // The 0-based zone a battle of this chapter plays: chapter - 1, or the last zone for a
    // chapter past the last (every chapter cleared); -1 below chapter 1 or without zones.
    int ZoneIndexOfChapter(int chapter) const;

    // Designer tool: every spawn line of every wave of every zone becomes 6 wide.
    void ResolveMap();

    static void describe(engine::FieldList<LevelData>& f);
};

}  // namespace Trovek
