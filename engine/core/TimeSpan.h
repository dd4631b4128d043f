/*
 * Holds a length of time as one signed 64-bit tick count and converts it to and from days, hours,
 * minutes, seconds, milliseconds and text. The constructors that take parts and the from-double
 * factories check the range before they multiply up to ticks, while fromTicks() takes the count as
 * it stands. Arithmetic returns a new span and throws on overflow instead of wrapping. Comparison,
 * the component getters and toString() read that one count, so equal spans built from different
 * parts cannot be told apart.
 */
#pragma once
// A signed duration counted in ticks of 100 ns.
//
// The from-double factories round to the nearest whole millisecond, halves away from zero
// (value * scale +/- 0.5, then truncated), because the game's timers were tuned against that
// behaviour: fromSeconds(1.0005) is 1.001 s, fromSeconds(0.0004) is zero.
// Every result that does not fit in 64-bit ticks throws ArgumentError, as does NaN.

#include <compare>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Error.h"

namespace engine {

class TimeSpan {
public:
    // The larger units are multiplied up in 64 bits: a day is 864,000,000,000 ticks, which a
    // 32-bit int cannot hold.
    static constexpr std::int64_t ticksPerMillisecond = 10'000;
    static constexpr std::int64_t ticksPerSecond = ticksPerMillisecond * 1'000;
    static constexpr std::int64_t ticksPerMinute = ticksPerSecond * 60;
    static constexpr std::int64_t ticksPerHour = ticksPerMinute * 60;
    static constexpr std::int64_t ticksPerDay = ticksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Parts may have any sign and size; they are summed.
    TimeSpan(int hours, int minutes, int seconds);
    // The number of arguments picks the meaning: TimeSpan(1, 2, 3) is 1 h 2 min 3 s, but
    // TimeSpan(1, 2, 3, 4) starts with days and is 1 d 2 h 3 min 4 s.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan fromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // The second argument is milliseconds per unit, so rounding comes after the conversion:
    // fromMinutes(0.5) is 30,000 ms, or 300,000,000 ticks. Spans finer than a millisecond need
    // fromTicks().
    static TimeSpan fromMilliseconds(double value) { return interval(value, 1); }
    static TimeSpan fromSeconds(double value) { return interval(value, 1'000); }
    static TimeSpan fromMinutes(double value) { return interval(value, 60'000); }
    static TimeSpan fromHours(double value) { return interval(value, 3'600'000); }
    static TimeSpan fromDays(double value) { return interval(value, 86'400'000); }

    static constexpr TimeSpan zero() { return TimeSpan(0); }
    static constexpr TimeSpan maxValue() { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }
    static constexpr TimeSpan minValue() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }

    constexpr std::int64_t ticks() const { return ticks_; }
    // Components truncate toward zero, so all of them carry the sign of the span:
    // -1 d 2 h 3 min is days() -1, hours() -2, minutes() -3.
    constexpr int days() const { return static_cast<int>(ticks_ / ticksPerDay); }
    // The division drops the smaller units and the remainder drops whole days: a span of 25 h has
    // days() 1 and hours() 1, while totalHours() is 25.
    constexpr int hours() const { return static_cast<int>(ticks_ / ticksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks_ / ticksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks_ / ticksPerSecond % 60); }
    constexpr int milliseconds() const { return static_cast<int>(ticks_ / ticksPerMillisecond % 1'000); }

    // A double holds integers exactly up to 2^53, so beyond about 28.5 years of ticks the totals
    // may lose the last few ticks.
    double totalDays() const { return static_cast<double>(ticks_) / ticksPerDay; }
    double totalHours() const { return static_cast<double>(ticks_) / ticksPerHour; }
    double totalMinutes() const { return static_cast<double>(ticks_) / ticksPerMinute; }
    double totalSeconds() const { return static_cast<double>(ticks_) / ticksPerSecond; }
    double totalMilliseconds() const { return static_cast<double>(ticks_) / ticksPerMillisecond; }

    // Throws for minValue(), since it relies on negate().
    TimeSpan duration() const { return ticks_ < 0 ? negate() : *this; }
    TimeSpan negate() const;

    // "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04.5000000", "-00:00:01".
    std::string toString() const;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a) { return a.negate(); }
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    static TimeSpan interval(double value, double millisecondsPerUnit);

    std::int64_t ticks_ = 0;
};

// ---- inline definitions ----

inline TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Each part is widened before it is multiplied, so the sum cannot overflow here. Mixed signs
    // offset each other: (1, -30, 0) gives 3600 - 1800 = 1800 s, half an hour.
    const std::int64_t total = std::int64_t{hours} * 3'600 + std::int64_t{minutes} * 60 + seconds;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / ticksPerSecond;
    if (total > limit || total < -limit) throw ArgumentError("TimeSpan: too long");
    ticks_ = total * ticksPerSecond;
}

inline TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const std::int64_t total =
        (std::int64_t{days} * 86'400 + std::int64_t{hours} * 3'600 + std::int64_t{minutes} * 60 + seconds) * 1'000 +
        milliseconds;
    // The largest whole number of milliseconds whose ticks still fit. Testing against it first
    // keeps the multiplication below from overflowing, which would be undefined for a signed type.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / ticksPerMillisecond;
    if (total > limit || total < -limit) throw ArgumentError("TimeSpan: too long");
    ticks_ = total * ticksPerMillisecond;
}

inline TimeSpan TimeSpan::interval(double value, double millisecondsPerUnit) {
    // NaN needs its own test because it compares false with everything and would pass the range
    // check below.
    if (std::isnan(value)) throw ArgumentError("TimeSpan: the amount is not a number");
    // The half takes the sign of the value, so the truncating cast rounds both ways alike: -2.5 ms
    // becomes -3.0 and gives -3, and 2.4 ms becomes 2.9 and gives 2.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / ticksPerMillisecond);
    // Infinities are caught here too. The check must precede the cast, as converting an
    // out-of-range double to an integer is undefined.
    if (millis > limit || millis < -limit) throw ArgumentError("TimeSpan: too long");
    return TimeSpan(static_cast<std::int64_t>(millis) * ticksPerMillisecond);
}

inline TimeSpan TimeSpan::negate() const {
    // The minimum is one further from zero than the maximum, so it has no positive counterpart.
    if (ticks_ == std::numeric_limits<std::int64_t>::min()) throw ArgumentError("TimeSpan: the negation is too long");
    return TimeSpan(-ticks_);
}

inline TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) throw ArgumentError("TimeSpan: the sum is too long");
    return TimeSpan(sum);
}

inline TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t difference = 0;
    // Subtracts directly rather than adding b.negate(), which would throw for minValue() even
    // where the difference fits: -1 tick minus minValue() is exactly maxValue().
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference))
        throw ArgumentError("TimeSpan: the difference is too long");
    return TimeSpan(difference);
}

inline std::string TimeSpan::toString() const {
    // Unsigned magnitude so that minValue() prints instead of overflowing.
    const std::uint64_t magnitude =
        ticks_ < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    // Pads with leading zeros up to the width but never cuts a longer number.
    auto appendPadded = [](std::string& out, std::uint64_t value, int width) {
        std::string digits = std::to_string(value);
        if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
        out += digits;
    };
    std::string out = ticks_ < 0 ? "-" : "";
    const std::uint64_t days = magnitude / ticksPerDay;
    if (days != 0) {
        out += std::to_string(days);
        out += '.';
    }
    appendPadded(out, magnitude / ticksPerHour % 24, 2);
    out += ':';
    appendPadded(out, magnitude / ticksPerMinute % 60, 2);
    out += ':';
    appendPadded(out, magnitude / ticksPerSecond % 60, 2);
    // A second has 10,000,000 ticks, hence seven digits. The padding keeps the place value: 50 ms
    // is 500,000 ticks and prints as ".0500000"; a whole second prints no fraction.
    if (const std::uint64_t fraction = magnitude % ticksPerSecond; fraction != 0) {
        out += '.';
        appendPadded(out, fraction, 7);
    }
    return out;
}

}  // namespace engine
