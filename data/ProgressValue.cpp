/*
 * Maps the content keys; "Factor" binds directly to the private member.
 */
#include "data/ProgressValue.h"

void ProgressValue::describe(engine::FieldList<ProgressValue>& f) {
    f.field("baseUnit", &ProgressValue::baseUnit);
    f.field("progressLevel", &ProgressValue::progressLevel);
    f.field("Factor", &ProgressValue::factor_);
}
