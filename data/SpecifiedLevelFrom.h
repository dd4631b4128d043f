#pragma once
// Despite its name, the same rule as SpecifiedLevel: the value of the row whose fromLevel is
// exactly the level, the base otherwise (not "from this level on").

#include <vector>

#include "data/ConfigUnitLevel.h"
#include "data/IProgressLevel.h"

class SpecifiedLevelFrom : public IProgressLevel {
public:
    std::vector<ConfigUnitLevel> configLevel{ConfigUnitLevel(2, 1.0)};

    double GetValueAtLevel(double baseUnit, int level) const override;
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<SpecifiedLevelFrom>& f);
};
