/*
 * Binds the content keys of a weighted table to the framework's members, the outer description
 * nesting the element one.
 */
#include "data/IntProbabilityFields.h"

void engine::Describe<IntProbabilityElement>::describe(FieldList<IntProbabilityElement>& f) {
    f.field("value", &IntProbabilityElement::value);
    f.field("weight", &IntProbabilityElement::weight);
}

void engine::Describe<IntProbability>::describe(FieldList<IntProbability>& f) {
    f.field("elements", &IntProbability::elements);
}
