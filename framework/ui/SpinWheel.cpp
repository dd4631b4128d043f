/*
 * Runs a spin whose result is fixed at the start. StartSpin draws a slice and stores it in
 * target_, which also marks the spin as running; onUpdate turns the wheel towards that slice's
 * angle and, when time is up, clears target_ and reports the index. The turning is display only
 * and never changes the result.
 */
#include "framework/ui/SpinWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "framework/IntProbability.h"

void SpinWheelSlice::describe(engine::FieldList<SpinWheelSlice>& f) { f.field("chance", &SpinWheelSlice::chance); }

std::optional<int> SpinWheel::Draw(const std::vector<SpinWheelSlice>& slices) {
    std::vector<int> weights;
    weights.reserve(slices.size());
    bool any = false;
    for (const SpinWheelSlice& slice : slices) {
        // A negative chance is no chance, without the table's warning.
        weights.push_back(std::max(0, slice.chance));
        any = any || slice.chance > 0;
    }
    // With no positive weight there is nothing to pick, so the table is not built at all.
    if (!any) return std::nullopt;
    return IntProbability(weights).PickValue();
}

float SpinWheel::StopAngle(int index, int count) {
    if (count <= 0) return 0;
    // Turning the wheel anticlockwise by the slice's offset brings it under the pointer.
    return -360.0f * static_cast<float>(index) / static_cast<float>(count);
}

bool SpinWheel::StartSpin() {
    if (target_) {
        engine::Log::warning("SpinWheel: a spin is running; the press is ignored");
        return false;
    }
    // Drawn before any state changes, so a failed draw leaves the wheel idle and ready for another
    // press.
    const std::optional<int> drawn = Draw(slices);
    if (!drawn) {
        engine::Log::error("SpinWheel \"" + sceneObject().name() + "\": no slice has a chance; no spin");
        return false;
    }
    target_ = drawn;
    elapsed_ = 0;
    from_ = 0;
    // Starts from the angle the wheel rests at, so a second spin does not jump back to zero first.
    if (engine::SceneObject* turning = wheel.get()) from_ = turning->transform().localEulerAngles().z;
    return true;
}

void SpinWheel::onUpdate() {
    if (!target_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    // A duration of zero or less counts as complete, so such a spin finishes on its first update.
    const float t = spinDuration > 0 ? std::min(1.0f, elapsed_ / spinDuration) : 1.0f;
    if (engine::SceneObject* turning = wheel.get()) {
        // Whole turns add travel without changing the final angle: slice 2 of 8 with 4 turns gives
        // -90 - 1440 = -1530. The slice count is read on each update, so editing the slices during
        // a spin shifts the stop.
        const float to = StopAngle(*target_, static_cast<int>(slices.size())) - 360.0f * static_cast<float>(fullTurns);
        // Eases out: fast at first, slowing to the stop.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        // At half time the eased value is 1 - 0.125 = 0.875, so seven eighths of the way is
        // already covered.
        turning->transform().localEulerAngles(engine::Vector3(0, 0, from_ + (to - from_) * eased));
    }
    if (t < 1.0f) return;
    const int index = *target_;
    // Cleared before the signal, so a handler sees Spinning() as false and may call StartSpin
    // again; the index is copied out first for that reason.
    target_.reset();
    onFinish(index);
}

void SpinWheel::onCreate() {
    if (engine::Button* button = startButton.get()) button->onClick.add(this, &SpinWheel::Press);
}

// Undoes the registration from onCreate, so the button does not keep calling a destroyed wheel.
void SpinWheel::onDestroy() {
    if (engine::Button* button = startButton.get()) button->onClick.remove(this, &SpinWheel::Press);
}

void SpinWheel::describe(engine::FieldList<SpinWheel>& f) {
    f.field("slices", &SpinWheel::slices);
    f.field("startButton", &SpinWheel::startButton);
    f.field("wheel", &SpinWheel::wheel);
    f.field("spinDuration", &SpinWheel::spinDuration);
    f.field("fullTurns", &SpinWheel::fullTurns);
}

ENGINE_KIND(SpinWheel);
