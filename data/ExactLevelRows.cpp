/*
 * Gives both progression kinds their value through one shared scan, ExactRow, and turns that value
 * into text for display. A level without a row of its own falls back to the base; nothing is
 * interpolated or carried over from lower rows.
 */
#include "data/ExactLevelRows.h"

#include "engine/core/Format.h"
double SpecifiedLevel::ExactRow(const std::vector<ConfigUnitLevel>& rows, double baseUnit, int level) {
    // The first matching row wins over later duplicates. With the single row (2, 1.0) and base 5,
    // level 2 gives 1.0 and level 3 gives 5.
    for (const auto& row : rows)
        if (row.fromLevel == level) return row.value;
    return baseUnit;
}

std::string SpecifiedLevel::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void SpecifiedLevel::describe(engine::FieldList<SpecifiedLevel>& f) {
    f.base<IProgressLevel>();
    f.field("configLevel", &SpecifiedLevel::configLevel);
}

ENGINE_KIND(SpecifiedLevel);

double SpecifiedLevelFrom::GetValueAtLevel(double baseUnit, int level) const {
    return SpecifiedLevel::ExactRow(configLevel, baseUnit, level);
}

std::string SpecifiedLevelFrom::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void SpecifiedLevelFrom::describe(engine::FieldList<SpecifiedLevelFrom>& f) {
    f.base<IProgressLevel>();
    f.field("configLevel", &SpecifiedLevelFrom::configLevel);
}

ENGINE_KIND(SpecifiedLevelFrom);
