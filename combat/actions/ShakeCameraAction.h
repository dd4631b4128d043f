#pragma once
// Action step: raises a camera-shake request (its stop: a shake-stop request), only while
// active and while camera-shake steps are allowed. Intensity is 1 unless the step has a timing
// record that does not ask for constant intensity; a played clone has none, so it always
// shakes at intensity 1 in scaled time.

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"
#include "engine/feedback/CameraShakeRequest.h"

class ShakeCameraAction : public GameActionOf<ShakeCameraAction> {
public:
    // A switch for every camera-shake step of the process; nothing turns it off.
    inline static bool FeedbackTypeAuthorized = true;

    bool RepeatUntilStopped = false;
    engine::CameraShakeRequest CameraShakeProperties;

    // The owner player's time multiplier applied to the duration.
    float FeedbackDuration() const override;
    void FeedbackDuration(float seconds) override { CameraShakeProperties.duration = seconds; }
    bool HasChannel() const override { return true; }
    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void CustomStopFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(ShakeCameraAction& instance) override;

    static void describe(engine::FieldList<ShakeCameraAction>& f);
};
