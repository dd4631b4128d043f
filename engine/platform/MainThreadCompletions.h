#pragma once
// Results a stand-in hands back on the main thread, as the real services continue their
// tasks there: at the world's fixed point for wall-clock work, in a later frame than the
// call, never inside it. Work still waiting when its owner is destroyed is dropped.

#include <chrono>
#include <functional>
#include <memory>

namespace engine {

class MainThreadCompletions {
public:
    // Once `delay` of wall-clock time has passed (zero: the next frame).
    void after(std::chrono::nanoseconds delay, std::function<void()> work);
    // At the wall-clock point of the frame `frames` frames from now (at least 1).
    void afterFrames(int frames, std::function<void()> work);

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Seconds as a wall-clock delay; negative and NaN give 0, huge values a century.
std::chrono::nanoseconds wallDelay(double seconds);

}  // namespace engine
