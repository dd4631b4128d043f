/*
 * Turns injected 2D values into started, performed and canceled calls by comparing each with the
 * value before it; value and phase are stored before listeners run.
 */
#include "engine/input/InputAction.h"

namespace engine {

void InputAction::enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
}

void InputAction::disable() {
    if (!enabled_) return;
    // Must come before enabled_ is cleared, since inject ignores values while disabled.
    if (value_ != Vector2::zero()) inject(Vector2::zero());
    enabled_ = false;
    phase_ = InputActionPhase::Disabled;
}

void InputAction::inject(const Vector2& value) {
    if (!enabled_) return;
    const bool wasActive = value_ != Vector2::zero();
    value_ = value;
    InputActionContext ctx{this, phase_, value};
    if (value == Vector2::zero()) {
        if (!wasActive) return;
        phase_ = ctx.phase = InputActionPhase::Canceled;
        canceled.invoke(ctx);
        phase_ = InputActionPhase::Waiting;
        return;
    }
    // From zero, (1, 0) raises started and then performed; a following (0, 1) raises only
    // performed.
    if (!wasActive) {
        phase_ = ctx.phase = InputActionPhase::Started;
        started.invoke(ctx);
    }
    phase_ = ctx.phase = InputActionPhase::Performed;
    performed.invoke(ctx);
}

}  // namespace engine
