#pragma once
// A feedback step that raises a camera-shake request when played (amplitudes times the
// intensity, its duration through the player's multiplier, real time when its timing says
// so) and a stop request for its channel when stopped.

#include "engine/core/EventBus.h"
#include "engine/feedback/CameraShakeRequest.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackStep.h"

namespace engine {

class CameraShakeFeedback : public FeedbackStep {
public:
    CameraShakeRequest shake;

    float FeedbackDuration() const override { return owner() ? owner()->applyTimeMultiplier(shake.duration) : shake.duration; }
    void FeedbackDuration(float seconds) override { shake.duration = seconds; }
    bool HasChannel() const override { return true; }

    void CustomPlayFeedback(const Vector3& /*position*/, float intensity) override {
        CameraShakeRequest r = shake;
        r.duration = FeedbackDuration();
        r.amplitude *= intensity;
        r.amplitudeX *= intensity;
        r.amplitudeY *= intensity;
        r.amplitudeZ *= intensity;
        r.useUnscaledTime = timing.timeScale == FeedbackTimeScale::Unscaled;
        EventBus::Raise(r);
    }
    void CustomStopFeedback(const Vector3& /*position*/, float /*intensity*/) override {
        EventBus::Raise(CameraShakeStopRequest{shake.channel});
    }

    static void describe(FieldList<CameraShakeFeedback>& f);
};

}  // namespace engine
