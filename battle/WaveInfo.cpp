/*
 * Registers the fields of waves and of their spawn loops, and adds up how many enemies a wave
 * makes.
 */
#include "battle/WaveInfo.h"

namespace Trovek {

void SpawnLoopInfo::describe(engine::FieldList<SpawnLoopInfo>& f) {
    f.field("offset", &SpawnLoopInfo::offset);
    f.field("lengthSpawn", &SpawnLoopInfo::lengthSpawn);
    f.field("startDelay", &SpawnLoopInfo::startDelay);
    f.field("randomEnemy", &SpawnLoopInfo::randomEnemy);
    f.field("spawnCount", &SpawnLoopInfo::spawnCount);
    f.field("cycleCount", &SpawnLoopInfo::cycleCount);
    f.field("intervalTime", &SpawnLoopInfo::intervalTime);
    f.field("delayLoop", &SpawnLoopInfo::delayLoop);
    f.field("countLoop", &SpawnLoopInfo::countLoop);
}

int WaveInfo::TotalEnemy() const {
    // Loops of 2 x 3 x 2 and 5 x 1 x 1 enemies give 12 + 5 = 17. A wave without loops gives 0.
    int total = 0;
    for (const SpawnLoopInfo& loop : spawnLoopInfos) total += loop.TotalEnemy();
    return total;
}

void WaveInfo::describe(engine::FieldList<WaveInfo>& f) { f.field("spawnLoopInfos", &WaveInfo::spawnLoopInfos); }

}  // namespace Trovek
