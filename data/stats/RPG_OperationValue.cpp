/*
 * Applies one arithmetic step to a running value, reading the operand first and then choosing the
 * operation.
 */
#include "data/stats/RPG_OperationValue.h"

#include "data/DataLog.h"
#include "engine/core/Format.h"

double RPG_OperationValue::Calculator(double valueA, IStatContainer* key) const {
    // GetValue stores the container it is given, so it runs on a copy and the configured operand
    // stays unbound.
    RPGValueBase operand = value;
    const double b = operand.GetValue(key);
    switch (operationType) {
        case OperationType::MUL: return b * valueA;
        case OperationType::ADD: return b + valueA;
        // Order matters here: a running value of 10 and an operand of 4 give 6.
        case OperationType::SUB: return valueA - b;
        default: break;
    }
    // Only division gets this far, since the other operations have returned.
    if (b == 0) {
        const std::string what = value.mode == RPGValueMode::BindingStat
                                     ? "the stat \"" + value.statSelect.ToString() + "\""
                                     : "the constant " + engine::toString(value.constantValue);
        DataLog::warnOnce("bound value: division by " + what + ", which is 0; the step gives 0");
        return 0;
    }
    return valueA / b;
}

void RPG_OperationValue::describe(engine::FieldList<RPG_OperationValue>& f) {
    f.field("operationType", &RPG_OperationValue::operationType);
    f.field("value", &RPG_OperationValue::value);
}
