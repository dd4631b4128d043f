/*
 * Converts between a single tick count, starting at 0 on 0001-01-01, and calendar dates, text and
 * week numbers. Calendar fields are not stored: civilDate() derives them from the ticks, and
 * dateTicks() goes the other way. Arithmetic ends in a range check that throws ArgumentError,
 * while the local and UTC conversions clamp to the range and parseIso() reports bad text as an
 * empty optional.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t ticksPerDay = TimeSpan::ticksPerDay;
constexpr int daysPerYear = 365;
constexpr int daysPer4Years = daysPerYear * 4 + 1;
// A century drops one leap day (36524 days) and four centuries regain one (146097 days).
constexpr int daysPer100Years = daysPer4Years * 25 - 1;
constexpr int daysPer400Years = daysPer100Years * 4 + 1;
// Milliseconds from 0001-01-01 to 10000-01-01: no rounded amount can be this large.
constexpr std::int64_t maxMillis = (DateTime::maxTicks + 1) / TimeSpan::ticksPerMillisecond;

// Entry m is the number of days before month m + 1, so a month's length is the difference of two
// neighbours and entry 12 is the length of the year.
constexpr std::array<int, 13> daysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> daysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

bool leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;
    int dayOfYear = 1;
};

// Splits the day number into cycles, largest first, leaving n as the zero-based day of the year.
// The ticks must be within DateTime's range.
CivilDate civilDate(std::int64_t ticks) {
    // Whole 400, 100, 4 and 1 year cycles; the last year of a cycle may be one day longer.
    int n = static_cast<int>(ticks / ticksPerDay);
    const int y400 = n / daysPer400Years;
    n -= y400 * daysPer400Years;
    int y100 = n / daysPer100Years;
    // Only the last day of a 400-year cycle gives 4 here: 146096 / 36524 = 4. Holding it at 3
    // keeps that day in year 400, as day 366, instead of opening year 401. The clamp on y1 does
    // the same for the last day of a leap year.
    if (y100 == 4) y100 = 3;
    n -= y100 * daysPer100Years;
    const int y4 = n / daysPer4Years;
    n -= y4 * daysPer4Years;
    int y1 = n / daysPerYear;
    if (y1 == 4) y1 = 3;
    n -= y1 * daysPerYear;

    CivilDate date;
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    // y1 == 3 means the year divides by 4. y4 == 24 then marks a century year, which is leap only
    // when it closes the 400-year cycle.
    const bool leapYear = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& toMonth = leapYear ? daysToMonth366 : daysToMonth365;
    // Finds the first month whose end lies beyond n. For n = 59 a common year gives 1 March (59 -
    // 59 + 1), a leap year 29 February (59 - 31 + 1).
    int month = 1;
    while (n >= toMonth[static_cast<size_t>(month)]) ++month;
    date.month = month;
    date.day = n - toMonth[static_cast<size_t>(month - 1)] + 1;
    return date;
}

bool validDate(int year, int month, int day) {
    // The month must be checked before it indexes the table below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const auto& toMonth = leap(year) ? daysToMonth366 : daysToMonth365;
    return day <= toMonth[static_cast<size_t>(month)] - toMonth[static_cast<size_t>(month - 1)];
}

// Caller has validated the date.
std::int64_t dateTicks(int year, int month, int day) {
    const auto& toMonth = leap(year) ? daysToMonth366 : daysToMonth365;
    const std::int64_t y = year - 1;
    // Counts the days of the full years before this one, then the days before this month. For
    // 2000-01-01, y is 1999: 729635 + 499 - 19 + 4 = 730119.
    const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + toMonth[static_cast<size_t>(month - 1)] + day - 1;
    return days * ticksPerDay;
}

std::int64_t checkedDateTicks(int year, int month, int day) {
    if (!validDate(year, month, day)) {
        throw ArgumentError("DateTime: invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                            std::to_string(day));
    }
    return dateTicks(year, month, day);
}

std::int64_t checkedTimeTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw ArgumentError("DateTime: invalid time of day");
    }
    return hour * TimeSpan::ticksPerHour + minute * TimeSpan::ticksPerMinute + second * TimeSpan::ticksPerSecond +
           millisecond * TimeSpan::ticksPerMillisecond;
}

void appendPadded(std::string& out, std::int64_t value, int width);

// "hh:mm:ss"
void appendClock(std::string& out, int hour, int minute, int second) {
    appendPadded(out, hour, 2);
    out += ':';
    appendPadded(out, minute, 2);
    out += ':';
    appendPadded(out, second, 2);
}

// Collects digits from the right, then writes them back in order. 7 at width 2 gives "07"; a value
// wider than the width is written in full. Expects a value that is not negative.
void appendPadded(std::string& out, std::int64_t value, int width) {
    std::array<char, 20> digits{};
    int count = 0;
    do {
        digits[static_cast<size_t>(count++)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = count; i < width; ++i) out += '0';
    while (count > 0) out += digits[static_cast<size_t>(--count)];
}

// Does not check the text's length: the caller must know that at + count lies within it. A sign or
// space counts as failure.
bool readDigits(std::string_view text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::int64_t clampTicks(std::int64_t ticks, std::int64_t offset, bool subtract) {
    std::int64_t result = 0;
    const bool overflow =
        subtract ? __builtin_sub_overflow(ticks, offset, &result) : __builtin_add_overflow(ticks, offset, &result);
    // On overflow result is unusable, so the direction decides the bound: adding a positive or
    // subtracting a negative offset went past the top, the other cases below 0.
    if (overflow) return (subtract ? offset < 0 : offset > 0) ? DateTime::maxTicks : 0;
    if (result < 0) return 0;
    if (result > DateTime::maxTicks) return DateTime::maxTicks;
    return result;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > maxTicks) throw ArgumentError("DateTime: ticks out of range");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(checkedDateTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(checkedDateTicks(year, month, day) + checkedTimeTicks(hour, minute, second, millisecond)), kind_(kind) {}

bool DateTime::isLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentError("DateTime: year out of range");
    return leap(year);
}

int DateTime::daysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentError("DateTime: month out of range");
    const auto& toMonth = isLeapYear(year) ? daysToMonth366 : daysToMonth365;
    return toMonth[static_cast<size_t>(month)] - toMonth[static_cast<size_t>(month - 1)];
}

int DateTime::year() const { return civilDate(ticks_).year; }
int DateTime::month() const { return civilDate(ticks_).month; }
int DateTime::day() const { return civilDate(ticks_).day; }
int DateTime::dayOfYear() const { return civilDate(ticks_).dayOfYear; }

DayOfWeek DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks_ / ticksPerDay + 1) % 7);
}

DateTime DateTime::date() const { return DateTime(ticks_ - ticks_ % ticksPerDay, kind_); }

DateTime DateTime::addRounded(double value, double millisecondsPerUnit) const {
    if (std::isnan(value)) throw ArgumentError("DateTime: the amount is not a number");
    // The half added here and the truncating cast below round to whole milliseconds, halves away
    // from zero: 1.5 becomes 2 and -1.5 becomes -2. Finer amounts need addTicks().
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Checked as a double first so that the conversion below is defined.
    if (!(millis > -static_cast<double>(maxMillis) && millis < static_cast<double>(maxMillis))) {
        throw ArgumentError("DateTime: the amount is out of range");
    }
    return addTicks(static_cast<std::int64_t>(millis) * TimeSpan::ticksPerMillisecond);
}

DateTime DateTime::addDays(double value) const { return addRounded(value, 86'400'000); }
DateTime DateTime::addHours(double value) const { return addRounded(value, 3'600'000); }
DateTime DateTime::addMinutes(double value) const { return addRounded(value, 60'000); }
DateTime DateTime::addSeconds(double value) const { return addRounded(value, 1'000); }
DateTime DateTime::addMilliseconds(double value) const { return addRounded(value, 1); }

DateTime DateTime::addTicks(std::int64_t value) const {
    // Compares against the room left on each side, so the sum is computed only once it is known to
    // fit.
    if (value > maxTicks - ticks_ || value < -ticks_) throw ArgumentError("DateTime: result out of range");
    return DateTime(ticks_ + value, kind_);
}

// Moves by calendar months and keeps the time of day. The limit of 120'000 months is 10'000 years,
// more than the whole range, and keeps the int arithmetic small.
DateTime DateTime::addMonths(int months) const {
    if (months < -120'000 || months > 120'000) throw ArgumentError("DateTime: months out of range");
    const CivilDate date = civilDate(ticks_);
    const int index = date.month - 1 + months;  // months since January of this year
    int year = date.year;
    int month = 0;
    if (index >= 0) {
        month = index % 12 + 1;
        year += index / 12;
    } else {
        // Division truncates toward zero, so negative indexes need this shift. From January 2024,
        // -1 gives month 12 and -12 / 12 = -1 year, December 2023; -12 gives month 12 - 11 = 1 and
        // -23 / 12 = -1 year, January 2023.
        month = 12 + (index + 1) % 12;
        year += (index - 11) / 12;
    }
    if (year < 1 || year > 9999) throw ArgumentError("DateTime: result out of range");
    // A day the target month lacks becomes its last day: 31 January plus one month is 28 or 29
    // February.
    const int day = std::min(date.day, daysInMonth(year, month));
    return DateTime(dateTicks(year, month, day) + ticks_ % ticksPerDay, kind_);
}

DateTime DateTime::addYears(int years) const {
    // Checked before the multiplication, which could otherwise overflow.
    if (years < -10'000 || years > 10'000) throw ArgumentError("DateTime: years out of range");
    return addMonths(years * 12);
}

DateTime operator-(DateTime a, TimeSpan b) {
    // The smallest 64-bit value has no positive counterpart, so negating it below would overflow.
    if (b.ticks() == std::numeric_limits<std::int64_t>::min()) throw ArgumentError("DateTime: result out of range");
    return a.addTicks(-b.ticks());
}

std::string DateTime::toString() const {
    const CivilDate date = civilDate(ticks_);
    std::string out;
    out.reserve(19);
    appendPadded(out, date.month, 2);
    out += '/';
    appendPadded(out, date.day, 2);
    out += '/';
    appendPadded(out, date.year, 4);
    out += ' ';
    appendClock(out, hour(), minute(), second());
    return out;
}

// Only UTC gets a suffix; local and unspecified times look alike, and parseIso() reads both back
// as unspecified.
std::string DateTime::toIsoString() const {
    const CivilDate date = civilDate(ticks_);
    std::string out;
    out.reserve(28);
    appendPadded(out, date.year, 4);
    out += '-';
    appendPadded(out, date.month, 2);
    out += '-';
    appendPadded(out, date.day, 2);
    out += 'T';
    appendClock(out, hour(), minute(), second());
    out += '.';
    appendPadded(out, ticks_ % TimeSpan::ticksPerSecond, 7);
    if (kind_ == DateTimeKind::Utc) out += 'Z';
    return out;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    // The 19-character minimum covers every fixed position read here and by the readDigits()
    // calls.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) || !readDigits(text, 8, 2, day) ||
        !readDigits(text, 11, 2, hour) || !readDigits(text, 14, 2, minute) || !readDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int count = 0;
        while (at < text.size() && count < 7 && text[at] >= '0' && text[at] <= '9') {
            fraction = fraction * 10 + (text[at++] - '0');
            ++count;
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" becomes 5000000.
        for (; count < 7; ++count) fraction *= 10;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (at < text.size() && text[at] == 'Z') {
        kind = DateTimeKind::Utc;
        ++at;
    }
    // Anything left over is refused, such as an eighth fraction digit or an offset like "+02:00".
    // With the ranges checked here too, the construction below does not throw.
    if (at != text.size() || !validDate(year, month, day) || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return DateTime(dateTicks(year, month, day) + checkedTimeTicks(hour, minute, second, 0) + fraction, kind);
}

DateTime DateTime::fromUnixSeconds(double seconds) { return unixEpoch().addSeconds(seconds); }

double DateTime::toUnixSeconds() const {
    return static_cast<double>(ticks_ - unixEpochTicks) / static_cast<double>(TimeSpan::ticksPerSecond);
}

// An unspecified time is taken as UTC here and as local in toUtc(). Results outside the range stop
// at its ends.
DateTime DateTime::toLocal(TimeSpan utcOffset) const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(clampTicks(ticks_, utcOffset.ticks(), false), DateTimeKind::Local);
}

DateTime DateTime::toUtc(TimeSpan utcOffset) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(clampTicks(ticks_, utcOffset.ticks(), true), DateTimeKind::Utc);
}

// Weeks start on Monday, and week 1 is the first with at least four days in the year. For Friday
// 2021-01-01 the offset is 3 and day is -3, so it counts from 2020-12-31: offset 5 becomes -2, day
// is 367, week 53. Late December stays in its own year's count: 2024-12-30 gives 364 / 7 + 1 = 53.
int weekOfYearFirstFourDayMonday(DateTime time) {
    constexpr int monday = static_cast<int>(DayOfWeek::Monday);
    constexpr int fullDays = 4;
    while (true) {
        const int dayOfYear = time.dayOfYear() - 1;  // 0 on 1 January
        const int dayOfWeekOfJan1 = static_cast<int>(time.dayOfWeek()) - dayOfYear % 7;  // may be negative
        // Days from 1 January to the first Monday on or after it.
        int offset = (monday - dayOfWeekOfJan1 + 14) % 7;
        // A first partial week of four days or more is week 1 itself.
        if (offset >= fullDays) offset -= 7;
        const int day = dayOfYear - offset;
        if (day >= 0) return day / 7 + 1;
        // Before week 1: count from the last day of the previous year. Year 1 starts on a Monday,
        // so this never steps below the range.
        time = DateTime(time.ticks() - (dayOfYear + 1) * ticksPerDay);
    }
}

}  // namespace engine
