/*
 * Looks the level up in this kind's own rows through SpecifiedLevel::ExactRow, so a change to that
 * rule changes both kinds. The text form is the same number through toString.
 */
#include "data/SpecifiedLevelFrom.h"

#include "data/SpecifiedLevel.h"
#include "engine/core/Format.h"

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
