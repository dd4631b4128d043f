#pragma once
// One wave: spawn loops that run side by side. The wave ends when as many enemies have died
// as its loops make.

#include <vector>

#include "battle/SpawnLoopInfo.h"
#include "engine/data/Fields.h"

namespace Trovek {

struct WaveInfo {
    std::vector<SpawnLoopInfo> spawnLoopInfos;

    // The sum of the loops' TotalEnemy.
    int TotalEnemy() const;

    static void describe(engine::FieldList<WaveInfo>& f);
};

}  // namespace Trovek
