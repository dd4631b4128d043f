#include "data/stats/RPGValue.h"

#include <algorithm>
#include <cstdint>

#include "data/DataLog.h"
#include "data/stats/IStatContainer.h"
#include "engine/core/Format.h"

namespace {

// Shared settings are read with a new reader's container at nearly every read; a handle
// made afresh would cross-cast the container to its engine object each time. Handles are
// kept by address and trusted only while their object lives there.
const engine::Ref<IStatContainer>& handleOf(IStatContainer* container) {
    struct Kept {
        IStatContainer* container = nullptr;
        engine::Ref<IStatContainer> handle;
    };
    static Kept kept[64];
    Kept& k = kept[(reinterpret_cast<uintptr_t>(container) >> 4) % 64];
    if (k.container != container || k.handle.get() != container) {
        k.container = container;
        k.handle.reset(container);
    }
    return k.handle;
}

void bind(engine::Ref<IStatContainer>& bound, IStatContainer* container) {
    if (bound.get() == container) return;
    if (container) bound = handleOf(container);
    else bound.reset();
}

}  // namespace

RPGValue RPGValue::Copy(const RPGValue& other) {
    RPGValue copy;
    copy.mode = other.mode;
    copy.statSelect = other.statSelect;
    copy.constantValue = other.constantValue;
    copy.operations = other.operations;
    if (other.finalMode != RPGFinalOperator::Normal) {
        const std::string what = other.mode == RPGValueMode::BindingStat
                                     ? "bound to \"" + other.statSelect.ToString() + "\""
                                     : "of constant " + engine::toString(other.constantValue);
        DataLog::warnOnce(std::string("bound value ") + what + ": its final operator " +
                          engine::enumName(other.finalMode) + " is dropped by the copy an attribute takes");
    }
    return copy;
}

double RPGValue::GetValue() const {
    if (mode == RPGValueMode::Constant) return FinalCalculator(finalMode, constantValue);
    IStatContainer* container = statContainer.get();
    const StatItem* item = statSelect.statItem.get();
    double v = container && item ? container->GetStatValue(item->ID) : 0.0;
    if (operations)
        for (const auto& operation : *operations) v = operation.Calculator(v, container);
    return container ? v : FinalCalculator(finalMode, v);
}

double RPGValue::GetValue(IStatContainer* container) {
    bind(statContainer, container);
    return GetValue();
}

RPGValue RPGValue::Init(IStatContainer* container) {
    bind(statContainer, container);
    return *this;
}

void RPGValue::ChangeMode() {
    if (mode == RPGValueMode::Constant) statSelect.statItem.reset();
}

double RPGValue::FinalCalculator(RPGFinalOperator finalMode, double v) {
    switch (finalMode) {
        case RPGFinalOperator::OneDivide: return v == 0 ? 0.0 : 1.0 / v;
        case RPGFinalOperator::ClampOne: return static_cast<double>(std::clamp(static_cast<float>(v), 0.0f, 1.0f));
        case RPGFinalOperator::OneMinusClampOne:
            return static_cast<double>(std::clamp(static_cast<float>(1.0 - v), 0.0f, 1.0f));
        default: return v;
    }
}

void RPGValue::describe(engine::FieldList<RPGValue>& f) {
    f.field("mode", &RPGValue::mode);
    f.field("statSelect", &RPGValue::statSelect);
    f.field("constantValue", &RPGValue::constantValue);
    f.field("finalMode", &RPGValue::finalMode);
    f.field("operations", &RPGValue::operations);
}
