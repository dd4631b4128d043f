#pragma once
// The operand of a bound value's operation: a constant, or a stat of a container.

#include "data/stats/StatSelector.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"

class IStatContainer;

enum class RPGValueMode { Constant = 0, BindingStat = 1 };
ENGINE_ENUM_NAMES(RPGValueMode, Constant, BindingStat);

struct RPGValueBase {
    double constantValue = 0;
    StatSelector statSelect;
    RPGValueMode mode = RPGValueMode::Constant;
    // Remembered container; none in configured data.
    engine::Ref<IStatContainer> statContainer;

    // Constant: constantValue. Bound: the container's value of the stat (a missing stat item
    // reads 0); the given container is remembered, without one the remembered container is
    // used, and without either the result is constantValue.
    double GetValue(IStatContainer* container);
    void Init(IStatContainer* root);
    double Value() const { return constantValue; }

    static void describe(engine::FieldList<RPGValueBase>& f);
};
