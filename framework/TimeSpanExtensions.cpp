/*
 * Formats durations as short texts from whole components, after raising negative spans to zero.
 */
#include "framework/TimeSpanExtensions.h"

#include "engine/core/Format.h"

namespace {

// Clamping the span once, before it is split, makes a countdown five minutes past its end read "0d
// 0h 0m".
engine::TimeSpan notNegative(engine::TimeSpan span) { return span.ticks() < 0 ? engine::TimeSpan::zero() : span; }

}  // namespace

std::string TimeSpanExtensions::ToStringDHM(engine::TimeSpan span) {
    const engine::TimeSpan s = notNegative(span);
    return engine::format(engine::NumberCulture::invariant(), "{0}d {1}h {2}m", s.days(), s.hours(), s.minutes());
}

std::string TimeSpanExtensions::ToStringHMS(engine::TimeSpan span) {
    const engine::TimeSpan s = notNegative(span);
    return engine::format(engine::NumberCulture::invariant(), "{0}h {1}m {2}s", s.hours(), s.minutes(), s.seconds());
}
