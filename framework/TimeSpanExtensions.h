#pragma once
// Countdown and duration texts. Numbers are not padded. A negative span (a countdown that
// has run past its end) reads as zero.

#include <string>

#include "engine/core/TimeSpan.h"

class TimeSpanExtensions {
public:
    // "{days}d {hours}h {minutes}m" with the whole days, then the hour (0..23) and minute
    // components: 1 day 2 h 5 min -> "1d 2h 5m".
    static std::string ToStringDHM(engine::TimeSpan span);
    // "{hours}h {minutes}m {seconds}s" with the components only: days are not shown, so
    // 26 hours gives "2h 0m 0s" (callers switch to ToStringDHM from one day on).
    static std::string ToStringHMS(engine::TimeSpan span);
};
