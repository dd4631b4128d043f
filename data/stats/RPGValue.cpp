#include "data/stats/RPGValue.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "data/DataLog.h"
#include "data/stats/IStatContainer.h"
#include "engine/core/Format.h"

namespace {

// Shared settings are read with a new reader's container at nearly every read; a handle
// made afresh would cross-cast the container to its engine object each time. Handles are
// kept by address and trusted only while their object lives there. Containers sit in slabs
// at a fixed stride, so the address is mixed before it picks a pair of places; a battle reads
// a few hundred containers in turn, so there are enough pairs for each to keep its handle.
const engine::Ref<IStatContainer>& handleOf(IStatContainer* container) {
    struct Kept {
        IStatContainer* container = nullptr;
        engine::Ref<IStatContainer> handle;
    };
    static constexpr unsigned PairBits = 10;
    static Kept kept[2u << PairBits];
    const auto mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(container)) * 0x9E3779B97F4A7C15ull;
    Kept* pair = &kept[2 * (mixed >> (64 - PairBits))];
    const auto holds = [container](const Kept& k) { return k.container == container && k.handle.get() == container; };
    if (holds(pair[0])) return pair[0].handle;
    // The newer of the pair stays first; a miss gives the older place away.
    if (holds(pair[1])) std::swap(pair[0], pair[1]);
    else {
        pair[1] = std::move(pair[0]);
        pair[0].container = container;
        pair[0].handle.reset(container);
    }
    return pair[0].handle;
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
