#pragma once
// Holds a loop to a frame rate when nothing else does (no vsync): at the end of each frame
// it sleeps what is left of the frame. A late frame is not made up for by rushing the next.

#include <functional>

namespace engine {

class FramePacer {
public:
    using Sleep = std::function<void(double seconds)>;

    // `sleep` defaults to the thread's sleep; tests give their own.
    explicit FramePacer(double framesPerSecond, Sleep sleep = {});

    // A rate of zero or less: no pacing.
    void framesPerSecond(double value);
    double frameSeconds() const { return period_; }

    // Ends a frame at real time `now` (seconds): sleeps until the frame's end; returns the sleep.
    double endFrame(double now);

private:
    double period_ = 0.0;
    double frameEnd_ = 0.0;
    bool started_ = false;
    Sleep sleep_;
};

}  // namespace engine
