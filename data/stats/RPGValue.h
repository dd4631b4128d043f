#pragma once
// The number type of configurable combat settings: a constant, or a stat of the container the
// value is bound to, passed through a list of operations; a final operator (reciprocal, or a
// clamp to 0..1) finishes constants and bound values read without a container. A bound value
// read with a container returns the result of its operations unchanged.
//
// Assigning copies every field (the container included); Copy() is the fresh copy an
// attribute instance takes of its definition: no container, and the final operator back to
// Normal.

#include <optional>
#include <vector>

#include "data/stats/RPG_OperationValue.h"
#include "data/stats/StatSelector.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"

class IStatContainer;

enum class RPGFinalOperator { Normal = 0, OneDivide = 1, OneMinusClampOne = 2, ClampOne = 3 };
ENGINE_ENUM_NAMES(RPGFinalOperator, Normal, OneDivide, OneMinusClampOne, ClampOne);

struct RPGValue {
    RPGValueMode mode = RPGValueMode::Constant;
    StatSelector statSelect;
    double constantValue = 0;
    RPGFinalOperator finalMode = RPGFinalOperator::Normal;
    // Steps applied to a bound stat's value, in order; may be absent.
    std::optional<std::vector<RPG_OperationValue>> operations;
    // Run-time only: the container the value is bound to.
    engine::Ref<IStatContainer> statContainer;

    RPGValue() = default;
    // A constant with no stat, no operations and the Normal operator.
    RPGValue(double value) : constantValue(value) {}

    // Mode, constant, stat and a copy of the operations; no container, Normal operator.
    static RPGValue Copy(const RPGValue& other);

    double GetValue() const;
    // Binds this very value to the container, then reads it.
    double GetValue(IStatContainer* container);
    // Binds the container and returns a copy of the value, now bound.
    RPGValue Init(IStatContainer* container);

    // The constant, whatever the mode.
    explicit operator double() const { return constantValue; }
    explicit operator float() const { return static_cast<float>(constantValue); }
    double Value() const { return constantValue; }

    // Authoring hook: a constant forgets its stat.
    void ChangeMode();

    static double FinalCalculator(RPGFinalOperator finalMode, double v);

    static void describe(engine::FieldList<RPGValue>& f);
};
