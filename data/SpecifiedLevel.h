#pragma once
// The value of the first row whose fromLevel is exactly the level; the base when none is.

#include <vector>

#include "data/ConfigUnitLevel.h"
#include "data/IProgressLevel.h"

class SpecifiedLevel : public IProgressLevel {
public:
    std::vector<ConfigUnitLevel> configLevel{ConfigUnitLevel(2, 1.0)};

    double GetValueAtLevel(double baseUnit, int level) const override { return ExactRow(configLevel, baseUnit, level); }
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    // The rule it shares with SpecifiedLevelFrom.
    static double ExactRow(const std::vector<ConfigUnitLevel>& rows, double baseUnit, int level);

    static void describe(engine::FieldList<SpecifiedLevel>& f);
};
