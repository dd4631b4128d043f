#pragma once
// One chest step of a chapter: the wave it opens at and the quantities of the step's items
// (LevelData::rewards[k]) for this chapter.

#include <vector>

#include "engine/data/Fields.h"

namespace Trovek {

struct RewardChapter {
    // 0: the default, waves x (k + 1) / 3 for the k-th chest (whole-number division).
    int levelClaim = 0;
    // Quantity j is item j's; items past the list keep the step's own quantity.
    std::vector<int> quantity;

    // The wave from which the chest at position `chest` (0-based) can be claimed in a chapter
    // of `waveCount` waves.
    int ClaimWave(int chest, int waveCount) const { return levelClaim != 0 ? levelClaim : waveCount * (chest + 1) / 3; }

    static void describe(engine::FieldList<RewardChapter>& f);
};

}  // namespace Trovek
