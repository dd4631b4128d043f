#include "framework/Yielder.h"

#include <bit>
#include <cmath>
#include <limits>

std::uint32_t Yielder::key(float seconds) {
    // Bit patterns key exactly; 0 and -0 are the same duration, and NaN must not split the table.
    if (seconds == 0.0f) seconds = 0.0f;
    if (std::isnan(seconds)) seconds = std::numeric_limits<float>::quiet_NaN();
    return std::bit_cast<std::uint32_t>(seconds);
}

const engine::WaitForSeconds& Yielder::WaitForSeconds(float seconds) {
    return _yieldSecondsPool.try_emplace(key(seconds), engine::WaitForSeconds{seconds}).first->second;
}

const engine::WaitForSecondsRealtime& Yielder::WaitForSecondsRealtime(float seconds) {
    return _yieldSecondsRealTimePool.try_emplace(key(seconds), engine::WaitForSecondsRealtime{seconds}).first->second;
}
