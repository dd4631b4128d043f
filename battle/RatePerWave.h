#pragma once
// The weapon board's rates from one wave of a chapter on: the weighted offer types, which
// chest follows such a wave, the card-rank weights of a card roll and whether the next row
// of offers starts with a free slot piece.

#include "data/IntProbabilityFields.h"
#include "engine/data/Fields.h"
#include "framework/IntProbability.h"

namespace Trovek {

struct RatePerWave {
    // The entry applies from this many waves run on.
    int waveIndexFrom = 0;
    // Offer types (values of the board's piece types); 0, 1 and 2 alike by default.
    IntProbability rateWeapon{3};
    // The chest after such a wave is a card roll; else, with rollMine, a fortune wheel.
    bool rollCard = false;
    bool rollMine = false;
    IntProbability rateRankCard{3};
    // 1: a free 1-cell piece next; any other positive value a 2-cell one; 0 or less none.
    int slot = 0;

    static void describe(engine::FieldList<RatePerWave>& f);
};

}  // namespace Trovek
