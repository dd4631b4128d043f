#pragma once
// The dungeon mine's saved progress and its level rules, shared by the mine panel of the home
// scene and the result of a mine battle.
//
// Mine level (counted from 1, saved under "DungeonMineLevel", default 1): the next level to
// play; level - 1 levels are passed. The next level plays index level - 1, a replay index
// level - 2 (only from level 2); both are capped at the last configured level, so a player past
// the last level plays the last one. Only a won next-level play raises the level (a won replay,
// or a win of the capped last level past its end, leaves it), so the level stops one above the
// number of configured levels.
//
// The day (saved under "LastDayMine", the day of the year of the last daily reset, default 0)
// brings 2 tickets (set, not added) and 1 video ticket (the counter "CountRemainADSMine").

#include "engine/storage/SaveStore.h"

namespace Trovek {

class MineProgress {
public:
    static constexpr const char* LevelKey = "DungeonMineLevel";
    static constexpr const char* LastDayKey = "LastDayMine";
    static constexpr const char* VideoKey = "CountRemainADSMine";
    static constexpr int DailyTickets = 2;
    static constexpr int DailyVideos = 1;

    static int SavedLevel() { return engine::SaveStore::current().load(LevelKey, 1); }
    static int SavedLastDay() { return engine::SaveStore::current().load(LastDayKey, 0); }
    static int SavedVideos() { return engine::SaveStore::current().load(VideoKey, 1); }

    // The last configured level index; -1 without mine levels.
    static int LastIndex();
    // The level index of the next level and of a replay for a mine level (a level below 1
    // counts as 1); a replay index is -1 below level 2.
    static int NextIndex(int level);
    static int ReplayIndex(int level);
    // A win of the level index played raises the mine level.
    static bool RaisesLevel(int level, int played) { return played == level - 1; }

    // The victory of a mine battle: the mine loot goes to the main inventory and, when the
    // level played (TrovekUtility::LevelChallenge) was the next one, the hub's mine level rises.
    // The save record and the level are written in one batch of the store, and only then is
    // the level's change told (a kill leaves both or neither).
    static void Win();
};

}  // namespace Trovek
