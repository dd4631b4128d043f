/*
 * Computes the experience for a level from a configurable divisor and exponent.
 */
#include "data/TrovekExp.h"

#include <cmath>

#include "data/DataLog.h"
#include "engine/core/Format.h"

double TrovekExp::GetValueAtLevel(double, int level) const {
    // Only warns; the division below still runs.
    if (factor.x == 0) DataLog::warnOnce("TrovekExp: factor x is 0, so every level needs infinite experience");
    // A larger x flattens the curve: with x = 1 and y = 2, level 3 needs 9 instead of 36.
    return static_cast<double>(std::pow(static_cast<float>(level) / factor.x, factor.y));
}

std::string TrovekExp::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void TrovekExp::describe(engine::FieldList<TrovekExp>& f) {
    f.base<IProgressLevel>();
    f.field("factor", &TrovekExp::factor);
}

ENGINE_KIND(TrovekExp);
