#pragma once
// One input action delivering a 2D value (a stick, arrow keys, a touch pad). While enabled,
// a new value raises `started` when it leaves zero, `performed` for every non-zero value,
// and `canceled` when it returns to zero. A front end (or a test) injects the values.

#include <string>

#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputAction;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// What a callback is told: the action, its phase and its value.
struct InputActionContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vector2 value;
    Vector2 readValue() const { return value; }
};

class InputAction {
public:
    explicit InputAction(std::string name) : name_(std::move(name)) {}
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    Signal<const InputActionContext&> started;
    Signal<const InputActionContext&> performed;
    Signal<const InputActionContext&> canceled;

    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    void enable();
    // A held value is canceled first.
    void disable();
    InputActionPhase phase() const { return phase_; }

    Vector2 readValue() const { return value_; }
    // Ignored while disabled.
    void inject(const Vector2& value);

private:
    std::string name_;
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 value_;
};

}  // namespace engine
