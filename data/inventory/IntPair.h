#pragma once
// Two whole numbers, written {"x": 1, "y": 2} in content: a quantity range or a (rank,
// weight) row.

#include "engine/data/Fields.h"

struct IntPair {
    int x = 0;
    int y = 0;

    bool operator==(const IntPair&) const = default;

    static void describe(engine::FieldList<IntPair>& f) {
        f.field("x", &IntPair::x);
        f.field("y", &IntPair::y);
    }
};
