#pragma once
// A stat bonus row: a stat id with the modifier it applies.

#include "data/stats/StatSelectorModifer.h"
#include "engine/data/Fields.h"

struct BoosterConfig {
    StatSelectorModifer booster;

    static void describe(engine::FieldList<BoosterConfig>& f) { f.field("booster", &BoosterConfig::booster); }
};
