/*
 * Queues work on the current World's wall clock together with a weak reference to alive_, so work
 * whose owner has gone is skipped.
 */
#include "engine/platform/MainThreadCompletions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

void MainThreadCompletions::after(std::chrono::nanoseconds delay, std::function<void()> work) {
    std::weak_ptr<int> alive = alive_;
    World::current().afterWallClock(delay, [alive, w = std::move(work)] {
        if (alive.lock()) w();
    });
}

void MainThreadCompletions::afterFrames(int frames, std::function<void()> work) {
    if (frames <= 1) {
        after(std::chrono::nanoseconds{0}, std::move(work));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    // The lock is tested before `this` is used. With frames 3 the work runs on the third pass.
    after(std::chrono::nanoseconds{0}, [this, alive, frames, w = std::move(work)]() mutable {
        if (alive.lock()) afterFrames(frames - 1, std::move(w));
    });
}

std::chrono::nanoseconds wallDelay(double seconds) {
    // NaN fails the comparison, so the negation catches it too.
    if (!(seconds > 0)) return std::chrono::nanoseconds{0};
    // The cap keeps the result in range: about 3.15e18 nanoseconds against a limit near 9.22e18.
    constexpr double century = 100.0 * 365 * 24 * 3600;
    return std::chrono::nanoseconds(static_cast<long long>(std::llround(std::min(seconds, century) * 1e9)));
}

}  // namespace engine
