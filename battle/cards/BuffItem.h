#pragma once
// A buff card: an equipment item of category "Buff" that the card roll offers and that the
// battle hero wears for the rest of the battle. Its stat boosters become hero modifiers and its
// use-item controllers (useIfExistInventory set) run while it is equipped.

#include <string>

#include "data/inventory/EquipmentItem.h"

namespace Trovek {

class BuffItem : public EquipmentItem {
public:
    // Designer value; no behaviour reads it.
    float valueConfig = 0;
    // Lowest current chapter (from 1) at which the roll may offer the card.
    int levelUnLock = 0;
    // Lowest lose streak at which the roll may offer the card.
    int loseCount = 0;

    // The card text: the localized description with "{0}", "{1}", ... replaced by each
    // booster's number (level 0, x100 unless a Flat modifier of a non-percent stat), then each
    // controller's text. Unchanged without "{0}" or without boosters and controllers.
    std::string Description() const override;

    // Content check: a controller that repeats (EffectImpactOverTime) needs an interval above 0;
    // a card that breaks it is reported by id and its controller stays harmless.
    void onAfterLoad() override;

    static void describe(engine::FieldList<BuffItem>& f);
};

}  // namespace Trovek
