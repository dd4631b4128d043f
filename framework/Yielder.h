#pragma once
// Shared wait objects for routines, one per distinct duration, so waiting allocates nothing
// after the first request: `co_await Yielder::WaitForSeconds(0.5f);`.
//
// Waits are plain descriptors: the same object can be awaited by many routines, and again
// and again, each use timing afresh. Durations are keyed exactly (0.1 and 0.10000001 are two
// entries; 0 and -0 one, every NaN one), so callers pass constant durations. The tables only
// grow, and live for the process (waits hold no world state).

#include <cstdint>
#include <unordered_map>

#include "engine/time/Routine.h"

class Yielder {
public:
    // Scaled game time.
    static const engine::WaitForSeconds& WaitForSeconds(float seconds);
    // Real time.
    static const engine::WaitForSecondsRealtime& WaitForSecondsRealtime(float seconds);
    // The next fixed physics step.
    static const engine::WaitForFixedStep& WaitForFixedUpdate() { return _yieldFixedFrame; }
    // The end of the current frame.
    static const engine::WaitForEndOfFrame& WaitForEndOfFrame() { return _yieldEndOfFrame; }

private:
    static std::uint32_t key(float seconds);

    inline static std::unordered_map<std::uint32_t, engine::WaitForSeconds> _yieldSecondsPool;
    inline static std::unordered_map<std::uint32_t, engine::WaitForSecondsRealtime> _yieldSecondsRealTimePool;
    inline static engine::WaitForFixedStep _yieldFixedFrame;
    inline static engine::WaitForEndOfFrame _yieldEndOfFrame;
};
