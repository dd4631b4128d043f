#pragma once
// The weapon board's rates of one chapter (or mine level): how a refill of the offer pool is
// sized and the per-wave entries.

#include <vector>

#include "battle/RatePerWave.h"
#include "engine/data/Fields.h"

namespace Trovek {

struct RatePerChapter {
    // The size a refill aims at, and its 3-cell pieces.
    int poolSize = 10;
    int countSlot3 = 1;
    // In the order they are searched. Empty at first (the design's three empty places hold
    // nothing a lookup could use).
    std::vector<::Trovek::RatePerWave> RatePerWave;

    static void describe(engine::FieldList<RatePerChapter>& f);
};

}  // namespace Trovek
