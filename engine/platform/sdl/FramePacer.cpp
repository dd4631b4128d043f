#include "engine/platform/sdl/FramePacer.h"

#include <chrono>
#include <thread>
#include <utility>

namespace engine {

FramePacer::FramePacer(double framesPerSecond, Sleep sleep) : sleep_(std::move(sleep)) {
    this->framesPerSecond(framesPerSecond);
    if (!sleep_)
        sleep_ = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
}

void FramePacer::framesPerSecond(double value) {
    period_ = value > 0.0 ? 1.0 / value : 0.0;
    started_ = false;
}

double FramePacer::endFrame(double now) {
    if (period_ <= 0.0) return 0.0;
    if (!started_) {
        // The first frame's start is unknown: pacing starts from here.
        started_ = true;
        frameEnd_ = now + period_;
        return 0.0;
    }
    const double wait = frameEnd_ - now;
    if (wait > 0.0) {
        sleep_(wait);
        // From the planned end, so that sleeping a little long does not drift the rate.
        frameEnd_ += period_;
        return wait;
    }
    // Late: the next frame gets a whole frame from now.
    frameEnd_ = now + period_;
    return 0.0;
}

}  // namespace engine
