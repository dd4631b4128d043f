#pragma once
// Caps a final value at valueMax, in single precision: the value is first narrowed to a
// float (so 1000000.3 becomes 1000000.3125), and a value that is not a number gives valueMax.

#include "data/stats/IModifyStatsValue.h"
#include "engine/data/Fields.h"

class CapMaxStats : public IModifyStatsValue {
public:
    float valueMax = 0;

    double Modify(double finalValue) const override;
    std::unique_ptr<IModifyStatsValue> Clone() const override;

    static void describe(engine::FieldList<CapMaxStats>& f);
};
