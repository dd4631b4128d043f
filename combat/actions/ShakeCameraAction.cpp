/*
 * Turns the step's shake settings into a request on the event bus, without touching a camera
 * itself. Playing fills a fresh request with the scaled values, so the authored settings stay
 * unchanged for the next play. Play and stop pass the same two gates, the step's own Active and
 * the process-wide switch, which goes back to true on a world reset.
 */
#include "combat/actions/ShakeCameraAction.h"

#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"

float ShakeCameraAction::FeedbackDuration() const {
    const engine::FeedbackPlayer* player = Owner();
    const float duration = CameraShakeProperties.duration;
    return player ? player->applyTimeMultiplier(duration) : duration;
}

void ShakeCameraAction::CustomPlayFeedback(const engine::Vector3&, float intensity) {
    if (!Active || !FeedbackTypeAuthorized) return;
    // Intensity scales the amplitudes but not the frequency or duration: amplitude 2 at intensity
    // 0.5 asks for 1, and stays 2 under constant intensity.
    const float scale = !Timing || Timing->constantIntensity ? 1.0f : intensity;
    engine::CameraShakeRequest request;
    // Taken from the getter, so the shake lasts as long as the step reports to its player.
    request.duration = FeedbackDuration();
    request.amplitude = CameraShakeProperties.amplitude * scale;
    request.frequency = CameraShakeProperties.frequency;
    request.amplitudeX = CameraShakeProperties.amplitudeX * scale;
    request.amplitudeY = CameraShakeProperties.amplitudeY * scale;
    request.amplitudeZ = CameraShakeProperties.amplitudeZ * scale;
    request.infinite = RepeatUntilStopped;
    request.channel = -1;
    request.useUnscaledTime = Timing && Timing->timeScale == engine::FeedbackTimeScale::Unscaled;
    engine::EventBus::Raise(request);
}

void ShakeCameraAction::CustomStopFeedback(const engine::Vector3&, float) {
    if (!Active || !FeedbackTypeAuthorized) return;
    engine::EventBus::Raise(engine::CameraShakeStopRequest{});
}

void ShakeCameraAction::DeepCopy(ShakeCameraAction& instance) {
    instance.RepeatUntilStopped = RepeatUntilStopped;
    instance.CameraShakeProperties = CameraShakeProperties;
}

void ShakeCameraAction::describe(engine::FieldList<ShakeCameraAction>& f) {
    f.base<GameAction>();
    f.field("RepeatUntilStopped", &ShakeCameraAction::RepeatUntilStopped);
    f.field("CameraShakeProperties", &ShakeCameraAction::CameraShakeProperties);
}

ENGINE_KIND(ShakeCameraAction);

namespace {
// The constant exists for its initialiser: the comma expression registers the callback during
// static initialisation, then yields true.
[[maybe_unused]] const bool authorisationReset =
    (engine::World::onReset([] { ShakeCameraAction::FeedbackTypeAuthorized = true; }), true);
}  // namespace
