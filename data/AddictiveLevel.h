#pragma once
// Adds each row's value once per level from its fromLevel up to the level before the next
// row starts (the last row up to the level itself), on top of the base. Rows are meant to be
// in ascending fromLevel; a table out of order is reported once, when it is first used.

#include <vector>

#include "data/ConfigUnitLevel.h"
#include "data/IProgressLevel.h"

class AddictiveLevel : public IProgressLevel {
public:
    std::vector<ConfigUnitLevel> extraEachLevel{ConfigUnitLevel(2, 1.0)};

    double GetValueAtLevel(double baseUnit, int level) const override;
    // "+" and the value of the last row reached walking the rows while fromLevel <= level.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<AddictiveLevel>& f);
};
