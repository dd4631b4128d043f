/*
 * Computes a level's value by walking up from level 2, carrying the factor along until another row
 * replaces it.
 */
#include "data/MultipleLevel.h"

#include <algorithm>

#include "engine/core/Format.h"

double MultipleLevel::GetValueAtLevel(double baseUnit, int level) const {
    double result = baseUnit;
    double factor = 0;
    for (int i = 2; i <= level; ++i) {
        // The first row matching a level wins. With base 10 and one row of fromLevel 2 and value
        // 0.5, levels 1, 2 and 3 give 10, 15 and 20.
        for (const auto& row : extraEachLevel)
            if (row.fromLevel == i) {
                factor = row.value;
                break;
            }
        result += factor * baseUnit;
    }
    return result;
}

std::string MultipleLevel::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::format("+{0}", GetValueAtLevel(baseUnit, level) - GetValueAtLevel(baseUnit, std::max(level - 1, 1)));
}

void MultipleLevel::describe(engine::FieldList<MultipleLevel>& f) {
    f.base<IProgressLevel>();
    f.field("extraEachLevel", &MultipleLevel::extraEachLevel);
}

ENGINE_KIND(MultipleLevel);
