#pragma once
// Field descriptions of the framework's integer-weighted table, so configurations can hold
// one: {"elements": [{"value": 0, "weight": 70}, ...]}. Include this header wherever such a
// table is saved, copied or read from content.

#include "engine/data/Fields.h"
#include "framework/IntProbability.h"

template <>
struct engine::Describe<IntProbabilityElement> {
    static void describe(FieldList<IntProbabilityElement>& f);
};

template <>
struct engine::Describe<IntProbability> {
    static void describe(FieldList<IntProbability>& f);
};
