#pragma once
// The layer of a configured modifier, which becomes its order: Early 0, Normal 1, Final 2, or
// a custom number.

#include "data/stats/StatModType.h"
#include "engine/data/Fields.h"

struct StatCalculatorLayer {
    StatCalculatorLayerMode layer = StatCalculatorLayerMode::Normal;
    int value = 0;

    int Value() const { return layer == StatCalculatorLayerMode::Custom ? value : static_cast<int>(layer); }

    static StatCalculatorLayer Normal() { return StatCalculatorLayer{}; }

    static void describe(engine::FieldList<StatCalculatorLayer>& f) {
        f.field("layer", &StatCalculatorLayer::layer);
        f.field("value", &StatCalculatorLayer::value);
    }
};
