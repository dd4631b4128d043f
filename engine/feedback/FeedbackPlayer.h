#pragma once
// A feedback sequence: an ordered, replaceable list of steps played together at a world
// position with an intensity.
//   - initialization(): every step gets Initialization(player, index) in list order;
//     while the player is playing this is skipped unless forced. Playing a player that was
//     never initialised initialises it first.
//   - play: steps in list order, each after its own delay (counted in scaled or real time
//     by its timing); a step without delay plays inside the call. Inactive steps are
//     skipped. Playing again restarts the sequence.
//   - stop: every active step's Stop in list order, and delayed steps not yet played are
//     dropped.
//   - the player is playing until every played step's delay and duration have passed
//     (counted in its per-frame step); `completed` is raised then.
// Derived players (with bindings of their own) may add fields; the list stays the player's.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/scene/Component.h"

namespace engine {

// Configured: durationMultiplier and the steps, as "feedbacks" (kind "FeedbackPlayer").
class FeedbackPlayer : public Component {
public:
    float durationMultiplier = 1.0f;
    Signal<> completed;

    const std::vector<std::unique_ptr<FeedbackStep>>& feedbacks() const { return steps_; }
    // Replaces the list; what was pending of the old list is dropped. The new steps are
    // bound at the next initialisation.
    void setFeedbacks(std::vector<std::unique_ptr<FeedbackStep>> steps);
    FeedbackStep& addFeedback(std::unique_ptr<FeedbackStep> step);
    template <class T, class... Args>
    T& addFeedback(Args&&... args) {
        return static_cast<T&>(addFeedback(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    void initialization(bool forceWhilePlaying = false);
    bool initialized() const { return initialized_; }

    // At the player's own position, intensity 1.
    void playFeedbacks();
    void playFeedbacks(const Vector3& position, float intensity = 1.0f);
    void stopFeedbacks();
    void stopFeedbacks(const Vector3& position, float intensity = 1.0f);

    bool isPlaying() const;
    float applyTimeMultiplier(float duration) const { return duration * durationMultiplier; }

    void onUpdate() override;

    static void describe(FieldList<FeedbackPlayer>& f);

private:
    struct Running {
        FeedbackStep* step;
        float delayLeft;
        float durationLeft;
        bool started;
        Vector3 position;
        float intensity;
    };
    void start(Running& r);
    void retire(std::vector<std::unique_ptr<FeedbackStep>> old);

    std::vector<std::unique_ptr<FeedbackStep>> steps_;
    std::vector<std::unique_ptr<FeedbackStep>> retired_;  // replaced while a step was running
    std::vector<Running> running_;
    bool initialized_ = false;
    int busy_ = 0;
    uint64_t generation_ = 0;  // moves on at every play, stop and replacement
};

}  // namespace engine
