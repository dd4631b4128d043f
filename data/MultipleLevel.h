#pragma once
// Starts from the base and, for every level from 2 up to the level, adds the base times the
// current factor; a row whose fromLevel is that level sets the factor (0 before the first).
// Rows below level 2 never take effect.

#include <vector>

#include "data/ConfigUnitLevel.h"
#include "data/IProgressLevel.h"

class MultipleLevel : public IProgressLevel {
public:
    std::vector<ConfigUnitLevel> extraEachLevel{ConfigUnitLevel(2, 1.0)};

    double GetValueAtLevel(double baseUnit, int level) const override;
    // "+" and the growth from the level before (from level 1 at level 1).
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<MultipleLevel>& f);
};
