/*
 * Limits a final value from above and sets no lower bound.
 */
#include "data/stats/CapMaxStats.h"

#include <cmath>

double CapMaxStats::Modify(double finalValue) const {
    const float value = static_cast<float>(finalValue);
    if (std::isnan(value)) return static_cast<double>(valueMax);
    // With valueMax 100, 250 gives 100 and 40 stays 40.
    return static_cast<double>(value < valueMax ? value : valueMax);
}

// The clone holds its own cap, so changing one leaves the other alone.
std::unique_ptr<IModifyStatsValue> CapMaxStats::Clone() const {
    auto copy = std::make_unique<CapMaxStats>();
    copy->valueMax = valueMax;
    return copy;
}

void CapMaxStats::describe(engine::FieldList<CapMaxStats>& f) {
    f.base<IModifyStatsValue>();
    f.field("valueMax", &CapMaxStats::valueMax);
}

ENGINE_KIND(CapMaxStats);
