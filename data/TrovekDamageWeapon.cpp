/*
 * Picks a bonus from a configurable table by level, holding the last entry once the table runs
 * out.
 */
#include "data/TrovekDamageWeapon.h"

#include <algorithm>

#include "data/DataLog.h"
#include "engine/core/Format.h"

double TrovekDamageWeapon::GetValueAtLevel(double, int level) const {
    if (level < 2) return 0;
    if (factors.empty()) {
        DataLog::warnOnce("TrovekDamageWeapon: no factors, every level gives 0");
        return 0;
    }
    // Both checks above must come first: a negative level - 2 or an empty table's size() - 1 would
    // wrap to a huge size_t. Level 9 with three factors: min(7, 2) = 2, so 1.25.
    const size_t index = std::min(static_cast<size_t>(level - 2), factors.size() - 1);
    return static_cast<double>(factors[index]);
}

std::string TrovekDamageWeapon::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void TrovekDamageWeapon::describe(engine::FieldList<TrovekDamageWeapon>& f) {
    f.base<IProgressLevel>();
    f.field("factors", &TrovekDamageWeapon::factors);
}

ENGINE_KIND(TrovekDamageWeapon);
