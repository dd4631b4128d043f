#pragma once
// A feedback step that calls back into game code: `played` when the step plays (with the
// position), `stopped` when it is stopped.

#include "engine/core/Signal.h"
#include "engine/feedback/FeedbackStep.h"

namespace engine {

class FeedbackEvent : public FeedbackStep {
public:
    WiredEvent<Vector3> played;
    WiredEvent<> stopped;

    void CustomPlayFeedback(const Vector3& position, float /*intensity*/) override { played.invoke(position); }
    void CustomStopFeedback(const Vector3& /*position*/, float /*intensity*/) override { stopped.invoke(); }
};

}  // namespace engine
