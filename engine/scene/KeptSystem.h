#pragma once
// A world system found once per generation of the world's systems: the world's own lookup walks
// its list of systems, and some systems are asked for many times a frame.

#include <cstdint>

#include "engine/scene/World.h"

namespace engine {

template <class T>
T& keptSystem() {
    static uint64_t keptEpoch = 0;
    static T* kept = nullptr;
    World& world = World::current();
    // Epochs are never reused, so a new world (even at the old one's address) looks again.
    if (!kept || keptEpoch != world.systemsEpoch()) [[unlikely]] {
        kept = &world.system<T>();
        keptEpoch = world.systemsEpoch();
    }
    return *kept;
}

}  // namespace engine
