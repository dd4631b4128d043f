/*
 * Turns a mine level into playable level indices and settles a won mine battle. A victory claims
 * the loot with the record's own saves held, then writes the record and the level in one batch,
 * and updates the hub's level last. The index helpers only do arithmetic on the configured level
 * count.
 */
#include "battle/MineProgress.h"

#include <algorithm>
#include <string>

#include "battle/BattleResult.h"
#include "battle/DungeonMineConfig.h"
#include "data/GameData.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/core/Log.h"
#include "engine/state/SharedVariable.h"

namespace Trovek {

namespace {

// The record's own saves are held while the loot is added, and put back however it ends.
struct HeldSaves {
    // Read before the constructor body sets the hold, so an outer hold stays in force when this
    // one ends.
    bool held = GameManager::RecordSavesHeld();
    HeldSaves() { GameManager::HoldRecordSaves(true); }
    ~HeldSaves() { GameManager::HoldRecordSaves(held); }
    HeldSaves(const HeldSaves&) = delete;
    HeldSaves& operator=(const HeldSaves&) = delete;
};

}  // namespace

int MineProgress::LastIndex() {
    const DungeonMineConfig* mine = DungeonMineConfig::Instance().get();
    return mine ? static_cast<int>(mine->levels.size()) - 1 : -1;
}

// With 10 levels, level 4 gives index 3 and level 11 gives 9; without mine levels the result is
// -1.
int MineProgress::NextIndex(int level) { return std::min(std::max(level, 1) - 1, LastIndex()); }

int MineProgress::ReplayIndex(int level) { return level < 2 ? -1 : std::min(level - 2, LastIndex()); }

void MineProgress::Win() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    engine::SharedVariable<int>* variable = hub ? hub->levelChallenge.get() : nullptr;
    const int level = variable ? variable->value() : SavedLevel();
    // At level 3, a win of index 2 makes it 4, while a replayed index 1 leaves it at 3.
    const int next = RaisesLevel(level, TrovekUtility::LevelChallenge()) ? level + 1 : level;
    {
        HeldSaves hold;
        BattleResult::ClaimMine();
    }
    auto batch = engine::SaveStore::current().batch();
    if (const GameData* record = hub ? hub->Record() : nullptr) batch.save("MainGame", *record);
    batch.save(LevelKey, next);
    try {
        if (!batch.commit()) engine::Log::error("MineProgress: the store refused the mine victory's save");
    } catch (const std::exception& e) {
        engine::Log::error(std::string("MineProgress: the mine victory's save failed: ") + e.what());
    }
    if (variable && next != level) variable->value(next);
}

}  // namespace Trovek
