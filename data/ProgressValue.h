#pragma once
// A number that may grow with a level: a base plus an optional level formula. Copies share
// the formula object, which holds no state.

#include <memory>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"

class ProgressValue {
public:
    double baseUnit = 0;
    // Absent: the value does not scale.
    std::shared_ptr<IProgressLevel> progressLevel;

    ProgressValue() = default;
    // A constant (what code uses for amounts computed at run time).
    ProgressValue(float value) : baseUnit(static_cast<double>(value)) {}
    ProgressValue(double base, std::shared_ptr<IProgressLevel> formula)
        : baseUnit(base), progressLevel(std::move(formula)) {}

    // The formula's value at the level, else the base.
    double GetValueLevel(int level) const {
        return progressLevel ? progressLevel->GetValueAtLevel(baseUnit, level) : baseUnit;
    }

    // Stored (content sets it, saves keep it) but not used by any computation.
    float Factor() const { return factor_; }
    void Factor(float value) { factor_ = value; }

    static void describe(engine::FieldList<ProgressValue>& f);

private:
    float factor_ = 0;
};
