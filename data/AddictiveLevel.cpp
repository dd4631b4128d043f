/*
 * Sums per-level bonuses over a table of level ranges, and formats the bonus of the range a level
 * falls in. A range ends where the next row starts, so both results depend on the order of the
 * rows.
 */
#include "data/AddictiveLevel.h"

#include <algorithm>

#include "data/DataLog.h"
#include "engine/core/Format.h"

namespace {

// A row starting below the one before it would add a negative span.
void reportOrder(const std::vector<ConfigUnitLevel>& rows) {
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].fromLevel >= rows[i - 1].fromLevel) continue;
        std::string text = "AddictiveLevel: rows are not in ascending fromLevel (";
        for (size_t j = 0; j < rows.size(); ++j) text += (j ? ", " : "") + std::to_string(rows[j].fromLevel);
        DataLog::warnOnce(text + ")");
        // The message already lists the whole table, so the first break in order is enough.
        return;
    }
}

}  // namespace

double AddictiveLevel::GetValueAtLevel(double baseUnit, int level) const {
    reportOrder(extraEachLevel);
    double sum = 0;
    const size_t n = extraEachLevel.size();
    for (size_t i = 0; i < n; ++i) {
        const ConfigUnitLevel& row = extraEachLevel[i];
        if (row.fromLevel > level) continue;
        // Rows from 2 (value 1) and from 5 (value 3) at level 6: the first covers 2 to 4 and adds
        // 3, the second covers 5 to 6 and adds 6, giving base + 9.
        const int upper = i + 1 == n ? level : std::min(level, extraEachLevel[i + 1].fromLevel - 1);
        sum += row.value * (upper - row.fromLevel + 1);
    }
    return sum + baseUnit;
}

std::string AddictiveLevel::GetStringExtraAtLevel(double, int level) const {
    // Stays 0 when the level is below the first row.
    double reached = 0;
    for (const auto& row : extraEachLevel) {
        if (row.fromLevel > level) break;
        reached = row.value;
    }
    return engine::format("+{0}", reached);
}

void AddictiveLevel::describe(engine::FieldList<AddictiveLevel>& f) {
    f.base<IProgressLevel>();
    f.field("extraEachLevel", &AddictiveLevel::extraEachLevel);
}

ENGINE_KIND(AddictiveLevel);
