#pragma once
// The weapon board's offer tables: the rates of every chapter, by wave. A battle reads the
// entry of its chapter and wave after every wave, to choose the chest and to promise a free
// slot piece to the next row of offers; the board asks it for the type of every offer.
// The pending pool and the promised piece are process-wide: a battle finds what the last one
// left, in any mode.

#include <vector>

#include "battle/InteractableObjectTransferData.h"
#include "battle/InteractableObjectType.h"
#include "battle/RatePerChapter.h"
#include "battle/RequireRewardVideo.h"
#include "engine/data/Fields.h"
#include "framework/GlobalConfig.h"

namespace Trovek {

class RollWeapon : public GlobalConfig<RollWeapon> {
public:
    // One entry per chapter index (chapter - 1).
    std::vector<RatePerChapter> DropWeaponRate;

    // A free slot piece promised to the next row of offers (0: none). Outlives the battle.
    inline static int SlotRandom = 0;
    // Offer types waiting to be dealt, taken from the front. Outlives the battle.
    inline static std::vector<Sabrel::UI::Battle::InteractableObjectType> pool;

    // In the mine the mine's table, otherwise DropWeaponRate. The mine's table is empty when
    // no mine configuration is loaded.
    const std::vector<RatePerChapter>& DropWeaponRateProp() const;

    // The entry a chapter index and a wave count (waves run so far) use: in a boss duel the
    // variant's own entry; otherwise, in the mine for the mine level instead of `chapter`,
    // the first entry whose waveIndexFrom is `wave`, else wave - 1, ... down to 0, else the
    // chapter's first entry. A chapter past the table is logged and uses the last one; a
    // negative chapter, a missing variant or a chapter without entries is a content fault:
    // it is logged and a default entry answers.
    const RatePerWave& GetTargetRatePerWave(int chapter, int wave) const;

    // The type of the next offer. The first place of a row takes the promised slot piece;
    // otherwise the front of the pool, refilled from the chapter's table when empty (from
    // wave 4 on every refill ends with the chapter's 3-cell pieces, which need a video). A
    // refill that yields nothing deals one common weapon, with a log.
    Sabrel::UI::Battle::InteractableObjectType GetWeapon(const InteractableObjectTransferData& data,
                                                         RequireRewardVideo& require) const;

    static void describe(engine::FieldList<RollWeapon>& f);
};

}  // namespace Trovek
