#pragma once
// Calendar date and time of day in the proleptic Gregorian calendar, years 1 to 9999.
//
// A value is ticks of 100 ns since 0001-01-01 00:00:00 plus a kind telling whether the wall clock
// is UTC, local or unknown. Nothing here reads the machine's clock, time zone or locale: the
// platform clock hands out values and UTC offsets, so tests drive time themselves.
//
// - Comparisons look at ticks only, never at the kind.
// - Arithmetic keeps the kind; a result outside the representable range throws ArgumentError,
//   as do invalid dates and NaN amounts.
// - addDays/addHours/addMinutes/addSeconds/addMilliseconds round the amount to the nearest whole
//   millisecond, halves away from zero: addSeconds(0.0004) changes nothing, addSeconds(0.0005)
//   adds 1 ms. Use addTicks or add(TimeSpan) for finer steps.
// - addMonths/addYears clamp the day to the target month: 31 Jan + 1 month is 28/29 Feb.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // 0001-01-01 00:00:00, Unspecified.
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime minValue() { return DateTime(); }
    static DateTime maxValue() { return DateTime(maxTicks); }
    static DateTime unixEpoch() { return DateTime(unixEpochTicks, DateTimeKind::Utc); }

    static bool isLeapYear(int year);            // year 1..9999
    static int daysInMonth(int year, int month);  // month 1..12

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / TimeSpan::ticksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / TimeSpan::ticksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / TimeSpan::ticksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::ticksPerMillisecond % 1'000); }
    int dayOfYear() const;  // 1..366
    DayOfWeek dayOfWeek() const;
    DateTime date() const;  // same day at 00:00, same kind
    TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::ticksPerDay); }
    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const { return kind_; }

    DateTime addDays(double value) const;
    DateTime addHours(double value) const;
    DateTime addMinutes(double value) const;
    DateTime addSeconds(double value) const;
    DateTime addMilliseconds(double value) const;
    DateTime addTicks(std::int64_t value) const;
    DateTime addMonths(int months) const;
    DateTime addYears(int years) const;
    DateTime add(TimeSpan value) const { return addTicks(value.ticks()); }

    // "MM/dd/yyyy HH:mm:ss", e.g. "03/09/2024 07:05:00".
    std::string toString() const;
    // "yyyy-MM-ddTHH:mm:ss.fffffff", plus "Z" for Utc; Local and Unspecified get no suffix.
    std::string toIsoString() const;
    // Reads what toIsoString writes (the fraction may have 1 to 7 digits or be absent).
    // "Z" gives Utc, no suffix gives Unspecified; anything else, or an invalid date, gives nullopt.
    static std::optional<DateTime> parseIso(std::string_view text);

    // Unix time reads and writes the ticks as a UTC wall clock whatever the kind.
    // fromUnixSeconds rounds to whole milliseconds like addSeconds.
    static DateTime fromUnixSeconds(double seconds);
    double toUnixSeconds() const;

    // utcOffset is local time minus UTC. A value already of the target kind is returned as is;
    // Unspecified counts as UTC for toLocal and as local for toUtc. Results clamp to the range.
    DateTime toLocal(TimeSpan utcOffset) const;
    DateTime toUtc(TimeSpan utcOffset) const;

    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b);

private:
    DateTime addRounded(double value, double millisecondsPerUnit) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Week number with weeks starting on Monday, week 1 being the first week with at least four
// days in the year. Days before week 1 belong to the previous year's last week (52 or 53); the
// last days of December stay in their own year (up to week 53) rather than becoming week 1 of
// the next one, which is where this differs from ISO 8601: Monday 29 Dec 2025 is week 53.
int weekOfYearFirstFourDayMonday(DateTime time);

}  // namespace engine
