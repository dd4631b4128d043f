#pragma once
// One step of a feedback sequence, owned by its FeedbackPlayer. Concrete steps override the
// play hook (and, as needed, the stop hook, the duration and the channel). The overridable
// operations carry the names the game's step bridges override. Configured: active, label,
// channel, timing, duration; a concrete step is a registered kind listing FeedbackStep as
// its base, so a player's list can be written in content and copied with a template.

#include <string>

#include "engine/feedback/FeedbackTiming.h"
#include "engine/math/Vector3.h"

namespace engine {

class FeedbackPlayer;

template <class T>
class FieldList;

class FeedbackStep {
public:
    virtual ~FeedbackStep() = default;

    bool active = true;  // an inactive step is skipped by play and stop
    std::string label;
    int channel = 0;
    FeedbackTiming timing;

    // Seconds the step runs once played: its own duration through the owner's multiplier.
    virtual float FeedbackDuration() const;
    virtual void FeedbackDuration(float seconds) { duration_ = seconds; }
    // Whether the step addresses a channel (of shakers, for instance).
    virtual bool HasChannel() const { return false; }
    // Binds the step to its player and place in the list.
    virtual void Initialization(FeedbackPlayer& owner, int index);
    // The step's stop handling; the base calls CustomStopFeedback.
    virtual void Stop(const Vector3& position, float intensity);
    virtual void CustomPlayFeedback(const Vector3& position, float intensity) = 0;
    virtual void CustomStopFeedback(const Vector3& /*position*/, float /*intensity*/) {}

    // The player's call when the step's delay has run: CustomPlayFeedback with the
    // intensity (1 with constant intensity).
    void play(const Vector3& position, float intensity);

    FeedbackPlayer* owner() const { return owner_; }
    int index() const { return index_; }

    static void describe(FieldList<FeedbackStep>& f);

protected:
    float duration_ = 0.0f;

private:
    FeedbackPlayer* owner_ = nullptr;
    int index_ = -1;
};

}  // namespace engine
