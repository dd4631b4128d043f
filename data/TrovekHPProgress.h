#pragma once
// Enemy health by chapter and wave: (C² × 0.03 + (C + 1) × 0.5) × base × (W / 8.2 + 1), the
// two factors in single precision, the products in double.

#include <string>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"

class TrovekHPProgress : public IProgressLevel {
public:
    double GetValueAtLevel(double baseUnit, int level) const override;
    // The value at the level as plain text.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<TrovekHPProgress>& f);
};
