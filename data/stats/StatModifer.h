#pragma once
// One modifier applied to a stat: an amount by level times a factor, a kind, an order (lower
// applies first) and the source that owns it. A modifier is an object with identity: the
// same modifier added twice is held once, and its source removes everything it added.

#include <memory>

#include "data/ObjectKey.h"
#include "data/ProgressValue.h"
#include "data/stats/StatModType.h"
#include "engine/data/Fields.h"

class StatModifer {
public:
    // The amount by level; often the very object of the configuration it came from.
    std::shared_ptr<ProgressValue> value;
    // No kind until its creator sets one.
    StatModType statModType = static_cast<StatModType>(0);
    ObjectKey source;
    int order = 0;
    float Factor = 1;
    int Level = 1;

    StatModifer() = default;
    StatModifer(std::shared_ptr<ProgressValue> value_, StatModType type, ObjectKey source_, int order_ = 0)
        : value(std::move(value_)), statModType(type), source(source_), order(order_) {}

    // The amount at Level times Factor; 0 without an amount.
    double Value() const;

    // Derives a value from another with this modifier's amount at `level` (a): Flat a + value,
    // PercentAdd a × value + value, otherwise a × value in single precision.
    double GetValueModified(float value, int level) const;
    static double GetValueModified(StatModType type, double amount, float value);

    static void describe(engine::FieldList<StatModifer>& f);
};
