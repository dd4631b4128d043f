#pragma once
// Boss damage by chapter: the base times 1.05 raised to (chapter − 30), the power in
// single precision.

#include <string>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"

class TrovekBossDamage : public IProgressLevel {
public:
    double GetValueAtLevel(double baseUnit, int level) const override;
    // The value at the level as plain text.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<TrovekBossDamage>& f);
};
