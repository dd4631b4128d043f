/*
 * Names the fields through which the board's rates are loaded, per chapter and per wave.
 */
#include "battle/RatePerChapter.h"

namespace Trovek {

void RatePerWave::describe(engine::FieldList<RatePerWave>& f) {
    f.field("waveIndexFrom", &RatePerWave::waveIndexFrom);
    f.field("rateWeapon", &RatePerWave::rateWeapon);
    f.field("rollCard", &RatePerWave::rollCard);
    f.field("rollMine", &RatePerWave::rollMine);
    f.field("rateRankCard", &RatePerWave::rateRankCard);
    f.field("slot", &RatePerWave::slot);
}

void RatePerChapter::describe(engine::FieldList<RatePerChapter>& f) {
    f.field("poolSize", &RatePerChapter::poolSize);
    f.field("countSlot3", &RatePerChapter::countSlot3);
    // Here the name means the member, not the struct: the vector is called the same as its element
    // type.
    f.field("RatePerWave", &RatePerChapter::RatePerWave);
}

}  // namespace Trovek
