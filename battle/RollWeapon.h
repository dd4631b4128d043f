#pragma once
// The weapon board's offer tables: the rates of every chapter, by wave. A battle reads the
// entry of its chapter and wave after every wave, to choose the chest and to promise a free
// slot piece to the next row of offers.

#include <vector>

#include "battle/RatePerChapter.h"
#include "engine/data/Fields.h"
#include "framework/GlobalConfig.h"

namespace Trovek {

class RollWeapon : public GlobalConfig<RollWeapon> {
public:
    // One entry per chapter index (chapter - 1).
    std::vector<RatePerChapter> DropWeaponRate;

    // A free slot piece promised to the next row of offers (0: none). Outlives the battle.
    inline static int SlotRandom = 0;

    // In the mine the mine's table, otherwise DropWeaponRate. The mine's table is empty when
    // no mine configuration is loaded.
    const std::vector<RatePerChapter>& DropWeaponRateProp() const;

    // The entry a chapter index and a wave count (waves run so far) use: in a boss duel the
    // variant's own entry; otherwise, in the mine for the mine level instead of `chapter`,
    // the first entry whose waveIndexFrom is `wave`, else wave - 1, ... down to 0, else the
    // chapter's first entry. Tables that lack the chapter (or the variant), or a chapter
    // without entries, are a content fault: it is logged and a default entry answers.
    const RatePerWave& GetTargetRatePerWave(int chapter, int wave) const;

    static void describe(engine::FieldList<RollWeapon>& f);
};

}  // namespace Trovek
