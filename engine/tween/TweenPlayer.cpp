/*
 * Advances a normalised time each update and passes it to the player's animations. The play calls
 * set the direction and sample the starting end; onUpdate then does the moving and stops at 0 or
 * 1.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

namespace engine {

void TweenPlayer::sample(float t) {
    for (auto& a : animations)
        if (a) a->sample(t);
}

void TweenPlayer::normalizedTime(float t) {
    time_ = math::clamp01(t);
    sample(time_);
}

void TweenPlayer::restartAndStop() {
    running_ = false;
    time_ = 0.0f;
    sample(0.0f);
}

void TweenPlayer::start(float from) {
    time_ = from;
    sample(from);
    running_ = true;
}

void TweenPlayer::play() {
    if (!running_) start(0.0f);
}

void TweenPlayer::playForward() {
    direction_ = Direction::Forward;
    if (!running_) start(0.0f);
}

void TweenPlayer::playBackward() {
    direction_ = Direction::Backward;
    if (!running_) start(1.0f);
}

void TweenPlayer::stop() {
    running_ = false;
    sample(1.0f);
    time_ = 0.0f;
}

void TweenPlayer::onUpdate() {
    if (!running_) return;
    const float dt = timeBase == TimeBase::Game ? Time::deltaTime() : Time::unscaledDeltaTime();
    // With duration 0.3 and dt 0.03 the step is 0.1; a duration of zero or less arrives on the
    // first update.
    const float step = duration > 0.0f ? dt / duration : 1.0f;
    if (direction_ == Direction::Forward) {
        time_ += step;
        if (time_ >= 1.0f) {
            time_ = 1.0f;
            sample(1.0f);
            // Cleared before the signal, so a handler can start the player again and the return
            // leaves that new run untouched.
            running_ = false;
            onForwardArrived.invoke();
            return;
        }
    } else {
        time_ -= step;
        if (time_ <= 0.0f) {
            time_ = 0.0f;
            sample(0.0f);
            running_ = false;
            onBackArrived.invoke();
            return;
        }
    }
    sample(time_);
}

}  // namespace engine
