#pragma once
// A value kept in an asset that components share and listen to. The asset's configured value
// (field "value" in content) stays as loaded; the run-time value starts as a deep copy of it
// when the asset loads, and everything the game does goes to the run-time value.
//
//   value()                 the run-time value; also how a record is changed in place,
//                           followed by RaiseChanged()
//   value(v)                sets it and notifies, also when v equals the current value
//   setValueWithoutNotify   sets it quietly
//   rawValue()              the stored value as it is, never notifying
//   changed                 the change listeners (parameterless: they read value())

#include "engine/assets/Asset.h"
#include "engine/core/Signal.h"
#include "engine/data/DeepCopy.h"

namespace engine {

template <class T>
class SharedVariable : public Asset {
public:
    SharedVariable() = default;
    explicit SharedVariable(T initial) : initial_(std::move(initial)) { resetValue(); }

    const T& initialValue() const { return initial_; }
    // Changes the configured value only; resetValue() copies it over.
    void initialValue(T value) { initial_ = std::move(value); }
    void resetValue() { value_ = deepCopy(initial_); }

    T& value() { return value_; }
    const T& value() const { return value_; }
    void value(T v) {
        value_ = std::move(v);
        RaiseChanged();
    }
    void setValueWithoutNotify(T v) { value_ = std::move(v); }
    T& rawValue() { return value_; }
    const T& rawValue() const { return value_; }

    void RaiseChanged() { changed.invoke(); }
    Signal<> changed;

    void onAfterLoad() override { resetValue(); }

    static void describe(FieldList<SharedVariable>& f) { f.field("value", &SharedVariable::initial_); }

private:
    T initial_{};
    T value_{};
};

}  // namespace engine
