// The feedback kinds content can name: the player, its step kinds and the shaker.

#include "engine/data/Fields.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/CameraShakeRequest.h"
#include "engine/feedback/CameraShaker.h"
#include "engine/feedback/FeedbackEvent.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/feedback/FeedbackTiming.h"

namespace engine {

void FeedbackTiming::describe(FieldList<FeedbackTiming>& f) {
    f.field("constantIntensity", &FeedbackTiming::constantIntensity);
    // The player reads this on every update to pick the clock for the step's delay and duration,
    // whereas initialDelay is copied once when a play begins.
    f.field("timeScale", &FeedbackTiming::timeScale);
    f.field("initialDelay", &FeedbackTiming::initialDelay);
}

void FeedbackStep::describe(FieldList<FeedbackStep>& f) {
    f.field("active", &FeedbackStep::active);
    f.field("label", &FeedbackStep::label);
    f.field("channel", &FeedbackStep::channel);
    f.field("timing", &FeedbackStep::timing);
    // A camera-shake step takes its length from shake.duration instead of this field.
    f.field("duration", &FeedbackStep::duration_);
}

void CameraShakeRequest::describe(FieldList<CameraShakeRequest>& f) {
    f.field("duration", &CameraShakeRequest::duration);
    f.field("amplitude", &CameraShakeRequest::amplitude);
    f.field("frequency", &CameraShakeRequest::frequency);
    f.field("amplitudeX", &CameraShakeRequest::amplitudeX);
    f.field("amplitudeY", &CameraShakeRequest::amplitudeY);
    f.field("amplitudeZ", &CameraShakeRequest::amplitudeZ);
    f.field("infinite", &CameraShakeRequest::infinite);
    f.field("channel", &CameraShakeRequest::channel);
    // When a shake step plays, it overwrites this flag in its copy of the request from its own
    // timing.timeScale.
    f.field("useUnscaledTime", &CameraShakeRequest::useUnscaledTime);
}

void CameraShakeFeedback::describe(FieldList<CameraShakeFeedback>& f) {
    // The step's own fields come from the base and the request's sit under "shake", so the two
    // "channel" and "duration" entries stay apart. The raised request carries the shake's channel.
    f.base<FeedbackStep>();
    f.field("shake", &CameraShakeFeedback::shake);
}

void FeedbackPlayer::describe(FieldList<FeedbackPlayer>& f) {
    f.field("durationMultiplier", &FeedbackPlayer::durationMultiplier);
    // Binds the step list itself, with no call to setFeedbacks; playFeedbacks initializes the
    // steps on first use while initialized_ is false.
    f.field("feedbacks", &FeedbackPlayer::steps_);
}

void CameraShaker::describe(FieldList<CameraShaker>& f) { f.field("channel", &CameraShaker::channel); }

}  // namespace engine

// These lines stand outside the namespace, so each type is written with its engine:: qualifier.
ENGINE_KIND_NAMED(engine::FeedbackStep, "FeedbackStep");
// Its callbacks are wired by the scene; it carries only the step's own settings.
ENGINE_KIND_NAMED(engine::FeedbackEvent, "FeedbackEvent");
ENGINE_KIND_NAMED(engine::CameraShakeFeedback, "CameraShakeFeedback");
ENGINE_KIND_NAMED(engine::FeedbackPlayer, "FeedbackPlayer");
ENGINE_KIND_NAMED(engine::CameraShaker, "CameraShaker");
