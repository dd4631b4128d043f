#pragma once
// A tween set up on an object (show and close animations of interface elements): a list of
// animations sampled together over `duration` seconds, played forward (0 → 1) or backward
// (1 → 0). It runs on real time by default, so interface animations play while the game is
// paused; each animation's ease defaults to Ease::Default (OutQuad).
//
// Operations:
//   restartAndStop  stop, normalised time 0, sample the start
//   play            not running: start from time 0 (sampling it) in the current direction;
//                   running: nothing
//   playForward     direction forward; not running: start from time 0
//   playBackward    direction backward; not running: start from time 1
//   stop            stop, sample the end, normalised time 0
//   sample(t)       sample at t without changing the player's state
//   normalizedTime  clamped to 0..1, stored and sampled
// Arrivals: running forward and reaching 1 raises onForwardArrived; running backward and
// reaching 0 raises onBackArrived; once per arrival, after the last sample, with the player
// already stopped. Time advances in the per-frame step, so a player started now first
// moves in the next frame (and only while its object is active).

#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {

// Configured: duration, timeBase, animations (kind "TweenPlayer"); the play state is run-time.
class TweenPlayer : public Component {
public:
    enum class Direction { Forward, Backward };

    float duration = 0.3f;
    TimeBase timeBase = TimeBase::Real;
    std::vector<std::unique_ptr<TweenAnimation>> animations;

    Signal<> onForwardArrived;
    Signal<> onBackArrived;

    template <class A, class... Args>
    A& addAnimation(Args&&... args) {
        auto a = std::make_unique<A>(std::forward<Args>(args)...);
        A& ref = *a;
        animations.push_back(std::move(a));
        return ref;
    }

    void restartAndStop();
    void play();
    void playForward();
    void playBackward();
    void stop();
    void sample(float t);
    float normalizedTime() const { return time_; }
    void normalizedTime(float t);

    bool isRunning() const { return running_; }
    Direction direction() const { return direction_; }
    void direction(Direction d) { direction_ = d; }

    void onUpdate() override;

    static void describe(FieldList<TweenPlayer>& f);

private:
    void start(float from);
    float time_ = 0.0f;
    bool running_ = false;
    Direction direction_ = Direction::Forward;
};

}  // namespace engine
