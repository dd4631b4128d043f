#pragma once
// Progressions read from rows matched at exactly the level; the base when no row matches.

#include <vector>

#include "data/ConfigUnitLevel.h"
#include "data/IProgressLevel.h"

class SpecifiedLevel : public IProgressLevel {
public:
    std::vector<ConfigUnitLevel> configLevel{ConfigUnitLevel(2, 1.0)};

    double GetValueAtLevel(double baseUnit, int level) const override { return ExactRow(configLevel, baseUnit, level); }
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    // The rule both kinds here share.
    static double ExactRow(const std::vector<ConfigUnitLevel>& rows, double baseUnit, int level);

    static void describe(engine::FieldList<SpecifiedLevel>& f);
};

// Despite its name, the same rule as SpecifiedLevel (not "from this level on").
class SpecifiedLevelFrom : public IProgressLevel {
public:
    std::vector<ConfigUnitLevel> configLevel{ConfigUnitLevel(2, 1.0)};

    double GetValueAtLevel(double baseUnit, int level) const override;
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<SpecifiedLevelFrom>& f);
};
