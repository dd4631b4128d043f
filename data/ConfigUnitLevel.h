#pragma once
// One row of a table-driven level formula: from this level on, this value.

#include "engine/data/Fields.h"

struct ConfigUnitLevel {
    int fromLevel = 0;
    double value = 0;

    ConfigUnitLevel() = default;
    ConfigUnitLevel(int fromLevel_, double value_) : fromLevel(fromLevel_), value(value_) {}

    static void describe(engine::FieldList<ConfigUnitLevel>& f) {
        f.field("fromLevel", &ConfigUnitLevel::fromLevel);
        f.field("value", &ConfigUnitLevel::value);
    }
};
