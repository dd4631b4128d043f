#pragma once
// One spawn loop of a wave: `countLoop` repetitions of `cycleCount` batches of `spawnCount`
// enemies, each batch followed by a wait drawn from `intervalTime` and each repetition by a
// further wait drawn from `delayLoop` (both [min, max] in seconds of game time), after a
// first wait of `startDelay`. Enemies appear on a line `lengthSpawn` wide along x, centred
// on the spawner's position plus `offset`.

#include "battle/ProbabilityEnemy.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Trovek {

struct SpawnLoopInfo {
    engine::Vector3 offset;
    float lengthSpawn = 0;
    float startDelay = 0;
    ProbabilityEnemy randomEnemy;
    int spawnCount = 0;
    int cycleCount = 0;
    // x: min, y: max.
    engine::Vector2 intervalTime;
    engine::Vector2 delayLoop;
    int countLoop = 0;

    // The enemies the loop makes in all.
    int TotalEnemy() const { return spawnCount * cycleCount * countLoop; }

    static void describe(engine::FieldList<SpawnLoopInfo>& f);
};

}  // namespace Trovek
