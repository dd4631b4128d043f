#pragma once
// Boss health by chapter and wave: the base times 1.15 raised to the chapter (single
// precision), plus wave × base / 2.2 (the single-precision 2.2).

#include <string>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"

class TrovekBossHP : public IProgressLevel {
public:
    double GetValueAtLevel(double baseUnit, int level) const override;
    // The value at the level as plain text.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<TrovekBossHP>& f);
};
