#pragma once
// One step of a bound value: the running value combined with an operand. A division by an
// operand of 0 gives 0 (and warns once): a bound that turned into infinity or not-a-number
// would break every comparison made with it, such as a fighter's health reaching 0.

#include "data/stats/RPGValueBase.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"

enum class OperationType { MUL = 0, ADD = 1, SUB = 2, DIVIDE = 3 };
ENGINE_ENUM_NAMES(OperationType, MUL, ADD, SUB, DIVIDE);

struct RPG_OperationValue {
    OperationType operationType = OperationType::MUL;
    RPGValueBase value;

    // b = the operand read on `key` (through a copy, so nothing is remembered): MUL b × a,
    // ADD b + a, SUB a − b, DIVIDE (and any other type) a / b.
    double Calculator(double valueA, IStatContainer* key) const;

    static void describe(engine::FieldList<RPG_OperationValue>& f);
};
