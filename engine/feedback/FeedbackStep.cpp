/*
 * Binds a step to its player and passes the player's play and stop on to the step's own hooks.
 */
#include "engine/feedback/FeedbackStep.h"

#include "engine/feedback/FeedbackPlayer.h"

namespace engine {

// Unscaled until Initialization sets the owner; a multiplier of 2 then turns 0.5 into 1.
float FeedbackStep::FeedbackDuration() const { return owner_ ? owner_->applyTimeMultiplier(duration_) : duration_; }

void FeedbackStep::Initialization(FeedbackPlayer& owner, int index) {
    owner_ = &owner;
    index_ = index;
}

void FeedbackStep::Stop(const Vector3& position, float intensity) { CustomStopFeedback(position, intensity); }

void FeedbackStep::play(const Vector3& position, float intensity) {
    CustomPlayFeedback(position, timing.constantIntensity ? 1.0f : intensity);
}

}  // namespace engine
