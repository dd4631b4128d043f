/*
 * Checks calendar arithmetic, text forms and time conversions of DateTime, mostly by running
 * tables of cases through a loop. A value is a count of ticks from the start of year 1 plus a
 * kind, and the kind takes no part in comparisons, so tests that care about it check it
 * separately. Invalid parts and out-of-range sums throw, parsing returns an empty optional, and
 * conversions between local time and UTC clamp at the ends of the range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {
// One tick is the seventh digit after the second, so a millisecond is 10,000 ticks.
constexpr std::int64_t ms = TimeSpan::ticksPerMillisecond;

// The text shows all seven fraction digits, so comparing it compares the value to the tick. It
// also ends in Z for Utc values.
std::string iso(const DateTime& t) { return t.toIsoString(); }
}  // namespace

TEST(DateTimeTest, DefaultIsTheEarliestValue) {
    const DateTime t;
    EXPECT_EQ(t, DateTime::minValue());
    EXPECT_EQ(t.ticks(), 0);
    EXPECT_EQ(t.kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(t.year(), 1);
    EXPECT_EQ(t.month(), 1);
    EXPECT_EQ(t.day(), 1);
    EXPECT_EQ(t.dayOfYear(), 1);
    EXPECT_EQ(t.hour(), 0);
    // The day-of-week count starts from here: tick 0 falls on a Monday.
    EXPECT_EQ(t.dayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::maxValue().toIsoString(), "9999-12-31T23:59:59.9999999");
}

TEST(DateTimeTest, ComponentsAndDayOfYear) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond, dayOfYear;
    };
    // The rows sit around the leap day. 1 March 1900 is day 31 + 28 + 1 = 60, since 1900 is no
    // leap year, while 1 March 2000 is day 31 + 29 + 1 = 61.
    const Case cases[] = {
        {2024, 2, 29, 13, 4, 9, 250, 60},    {2024, 12, 31, 23, 59, 59, 999, 366}, {2023, 12, 31, 0, 0, 0, 0, 365},
        {2000, 3, 1, 12, 0, 0, 0, 61},       {1900, 3, 1, 0, 0, 1, 0, 60},         {1600, 12, 31, 0, 0, 0, 0, 366},
        {9999, 12, 31, 23, 59, 59, 999, 365}, {1, 12, 31, 0, 0, 0, 1, 365},
    };
    for (const Case& c : cases) {
        const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        // Adds the date to the output of a failing check, as the checks below print only single
        // numbers.
        SCOPED_TRACE(iso(t));
        EXPECT_EQ(t.year(), c.year);
        EXPECT_EQ(t.month(), c.month);
        EXPECT_EQ(t.day(), c.day);
        EXPECT_EQ(t.hour(), c.hour);
        EXPECT_EQ(t.minute(), c.minute);
        EXPECT_EQ(t.second(), c.second);
        EXPECT_EQ(t.millisecond(), c.millisecond);
        EXPECT_EQ(t.dayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.date(), DateTime(c.year, c.month, c.day));
        // The first argument of this constructor is days, which must be 0 for a time of day.
        EXPECT_EQ(t.timeOfDay(), TimeSpan(0, c.hour, c.minute, c.second, c.millisecond));
    }
}

TEST(DateTimeTest, InvalidDatesThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), engine::ArgumentError);
    // A year divisible by 100 is a leap year only if 400 divides it too, so 1900 has no 29
    // February but 2000, at the end of this test, has one.
    EXPECT_THROW(DateTime(1900, 2, 29), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 2, 30), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 4, 31), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 13, 1), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 0, 1), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 1, 0), engine::ArgumentError);
    EXPECT_THROW(DateTime(0, 1, 1), engine::ArgumentError);
    EXPECT_THROW(DateTime(10000, 1, 1), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), engine::ArgumentError);
    // Second 60 is refused, so leap seconds cannot be represented.
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 60), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), engine::ArgumentError);
    // Ticks run from 0 to maxTicks inclusive; these two values lie one step outside at either end.
    EXPECT_THROW(DateTime(-1), engine::ArgumentError);
    EXPECT_THROW(DateTime(DateTime::maxTicks + 1), engine::ArgumentError);
    EXPECT_THROW(DateTime::daysInMonth(2024, 13), engine::ArgumentError);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::isLeapYear(2024));
    EXPECT_TRUE(DateTime::isLeapYear(2000));
    EXPECT_FALSE(DateTime::isLeapYear(1900));
    EXPECT_FALSE(DateTime::isLeapYear(2023));
    EXPECT_EQ(DateTime::daysInMonth(2024, 2), 29);
    // 2100 is divisible by 4 and by 100 but not by 400, so February keeps 28 days.
    EXPECT_EQ(DateTime::daysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::daysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::daysInMonth(2023, 12), 31);
}

TEST(DateTimeTest, DayOfWeekOfKnownDates) {
    struct Case {
        int year, month, day;
        DayOfWeek dayOfWeek;
    };
    // The dates reach from the first to the last day of the range. Within 2024 the two rows check
    // each other: 31 December is 365 days after 1 January, which is 52 weeks and one day, so
    // Monday becomes Tuesday.
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday},        {1900, 1, 1, DayOfWeek::Monday},   {1970, 1, 1, DayOfWeek::Thursday},
        {2000, 1, 1, DayOfWeek::Saturday},   {2000, 2, 29, DayOfWeek::Tuesday}, {2024, 1, 1, DayOfWeek::Monday},
        {2024, 12, 31, DayOfWeek::Tuesday},  {2023, 1, 1, DayOfWeek::Sunday},   {2021, 1, 1, DayOfWeek::Friday},
        {9999, 12, 31, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime(c.year, c.month, c.day).dayOfWeek(), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DateTimeTest, ArithmeticAcrossMonthAndYearEnds) {
    struct Case {
        DateTime result;
        const char* expected;
    };
    const DateTime jan31(2024, 1, 31, 10, 20, 30);
    // Month steps carry into the year: November 2024 plus 14 months is two months to January 2025
    // and twelve more to January 2026. The day is cut back only if the target month is too short.
    // TimeSpan takes hours, minutes, seconds with three arguments, and days first with five; 90
    // seconds carry over into 1 minute 30.
    const Case cases[] = {
        {jan31.addMonths(1), "2024-02-29T10:20:30.0000000"},  // day clamps, time of day stays
        {DateTime(2023, 1, 31).addMonths(1), "2023-02-28T00:00:00.0000000"},
        {DateTime(2024, 3, 31).addMonths(-1), "2024-02-29T00:00:00.0000000"},
        {DateTime(2024, 1, 15).addMonths(-13), "2022-12-15T00:00:00.0000000"},
        {DateTime(2024, 11, 30).addMonths(14), "2026-01-30T00:00:00.0000000"},
        {DateTime(2024, 2, 29).addYears(1), "2025-02-28T00:00:00.0000000"},
        {DateTime(2024, 2, 29).addYears(4), "2028-02-29T00:00:00.0000000"},
        {DateTime(2024, 2, 28).addDays(1), "2024-02-29T00:00:00.0000000"},
        {DateTime(2023, 2, 28).addDays(1), "2023-03-01T00:00:00.0000000"},
        {DateTime(2024, 12, 31, 23, 0, 0).addHours(1), "2025-01-01T00:00:00.0000000"},
        {DateTime(2024, 3, 1).addMinutes(-1), "2024-02-29T23:59:00.0000000"},
        {DateTime(2000, 1, 1).addDays(-0.5), "1999-12-31T12:00:00.0000000"},
        {DateTime(2024, 1, 1).addDays(366), "2025-01-01T00:00:00.0000000"},
        {DateTime(2024, 1, 1).add(TimeSpan(1, 2, 3, 4, 5)), "2024-01-02T02:03:04.0050000"},
        {DateTime(2024, 1, 1) - TimeSpan::fromTicks(1), "2023-12-31T23:59:59.9999999"},
        {DateTime(2024, 1, 1) + TimeSpan(0, 0, 90), "2024-01-01T00:01:30.0000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(iso(c.result), c.expected);

    // February 2024 has 29 days.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
    // The year between these dates contains 29 February 2024, hence 366 days, and the earlier date
    // on the left makes the result negative.
    EXPECT_EQ(DateTime(2023, 3, 1) - DateTime(2024, 3, 1), TimeSpan(-366, 0, 0, 0));
}

TEST(DateTimeTest, DoubleAmountsRoundToWholeMilliseconds) {
    const DateTime start(2024, 1, 1);
    // 0.0004 s is 0.4 ms and rounds to nothing, while 0.0005 s is exactly half a millisecond and
    // rounds up to 1. Halves go away from zero, so -0.5 ms becomes -1.
    EXPECT_EQ(start.addSeconds(0.0004), start);
    EXPECT_EQ((start.addSeconds(0.0005) - start).ticks(), 1 * ms);
    EXPECT_EQ((start.addMilliseconds(-0.5) - start).ticks(), -1 * ms);
    EXPECT_EQ((start.addMilliseconds(1.4999) - start).ticks(), 1 * ms);
    // Ticks are given as whole numbers and are added exactly, without the rounding to
    // milliseconds.
    EXPECT_EQ((start.addTicks(1) - start).ticks(), 1);
    // NaN compares false with everything, so a plain range test of the form "too small or too
    // large" would let it through.
    EXPECT_THROW(start.addDays(std::nan("")), engine::ArgumentError);
}

TEST(DateTimeTest, OutOfRangeResultsThrow) {
    EXPECT_THROW(DateTime::maxValue().addTicks(1), engine::ArgumentError);
    EXPECT_THROW(DateTime::minValue().addTicks(-1), engine::ArgumentError);
    EXPECT_THROW(DateTime::minValue().addDays(-1), engine::ArgumentError);
    EXPECT_THROW(DateTime(9999, 12, 31).addDays(1), engine::ArgumentError);
    EXPECT_THROW(DateTime(9999, 12, 1).addMonths(1), engine::ArgumentError);
    EXPECT_THROW(DateTime(1, 1, 1).addYears(-1), engine::ArgumentError);
    // The whole range spans 9999 years, or 119,988 months, so a step this long cannot land inside
    // it from any date.
    EXPECT_THROW(DateTime(2024, 1, 1).addMonths(120'001), engine::ArgumentError);
    // The amount must be checked while it is still a double: converting a value that does not fit
    // to an integer is undefined behaviour in C++.
    EXPECT_THROW(DateTime(2024, 1, 1).addDays(1e300), engine::ArgumentError);
    // With a span at the limit of its own range, the result must be reported as out of range and
    // not wrap round to a date that looks valid.
    EXPECT_THROW(DateTime(2024, 1, 1) - TimeSpan::minValue(), engine::ArgumentError);
    EXPECT_THROW(DateTime(2024, 1, 1) + TimeSpan::maxValue(), engine::ArgumentError);
}

TEST(DateTimeTest, KindIsKeptButNotCompared) {
    const DateTime utc(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    const DateTime local(2024, 5, 6, 7, 8, 9, DateTimeKind::Local);
    // Equality looks at the ticks alone. Both values show the same clock time and count as equal,
    // although as moments they may differ.
    EXPECT_EQ(utc, local);
    EXPECT_EQ(utc.addDays(1).kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.addMonths(1).kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.date().kind(), DateTimeKind::Utc);
    EXPECT_LT(utc, local.addTicks(1));
    // Ordering ignores the kind as well, so mixed kinds compare by ticks without any conversion.
    EXPECT_GT(DateTime(2024, 1, 1, DateTimeKind::Local), DateTime(2023, 12, 31, DateTimeKind::Utc));
}

TEST(DateTimeTest, Texts) {
    struct Case {
        DateTime time;
        const char* invariant;
        const char* iso;
    };
    // The invariant text puts the month first and drops both the fraction and the kind. The ISO
    // text keeps seven digits, so 1,234,567 ticks past midnight show as .1234567.
    const Case cases[] = {
        {DateTime(2024, 3, 9, 7, 5, 0), "03/09/2024 07:05:00", "2024-03-09T07:05:00.0000000"},
        {DateTime(1, 1, 1, 0, 0, 0, 1, DateTimeKind::Utc), "01/01/0001 00:00:00", "0001-01-01T00:00:00.0010000Z"},
        {DateTime(2024, 12, 31, 23, 59, 59, 999, DateTimeKind::Local), "12/31/2024 23:59:59",
         "2024-12-31T23:59:59.9990000"},
        {DateTime(DateTime(2000, 2, 29).ticks() + 1'234'567, DateTimeKind::Utc), "02/29/2000 00:00:00",
         "2000-02-29T00:00:00.1234567Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.toString(), c.invariant);
        EXPECT_EQ(c.time.toIsoString(), c.iso);
    }
}

TEST(DateTimeTest, IsoRoundTripIsExactToTheTick) {
    // The odd last digits matter. A double near 638,400,000,000,000,001 can only step by 128, so a
    // round trip that went through floating point would lose the final 1.
    const DateTime values[] = {
        DateTime::minValue(),
        DateTime::maxValue(),
        DateTime(DateTime::maxTicks, DateTimeKind::Utc),
        DateTime(DateTime(2024, 2, 29, 23, 59, 59).ticks() + 9'999'999, DateTimeKind::Utc),
        DateTime(638'400'000'000'000'001),
        DateTime(1900, 3, 1, 12, 0, 0, DateTimeKind::Utc),
    };
    for (const DateTime& value : values) {
        const std::optional<DateTime> back = DateTime::parseIso(value.toIsoString());
        // Stops the test here, since the next lines dereference the optional.
        ASSERT_TRUE(back.has_value()) << value.toIsoString();
        EXPECT_EQ(back->ticks(), value.ticks());
        // Needs its own check, because comparing the two dates would not notice a lost kind.
        EXPECT_EQ(back->kind(), value.kind());
    }
    // Local writes no suffix, so it reads back as Unspecified.
    const DateTime local(2024, 1, 2, DateTimeKind::Local);
    EXPECT_EQ(DateTime::parseIso(local.toIsoString())->kind(), DateTimeKind::Unspecified);

    // Fraction digits count from the left: .5 is half a second, or 5,000,000 ticks, not 5 ticks.
    EXPECT_EQ(DateTime::parseIso("2024-01-01T00:00:00.5Z")->ticks(), DateTime(2024, 1, 1).ticks() + 5'000'000);
    EXPECT_EQ(DateTime::parseIso("2024-01-01T10:11:12"), DateTime(2024, 1, 1, 10, 11, 12));
}

TEST(DateTimeTest, IsoParsingRejectsOtherTexts) {
    // The form is strict: two-digit months, a T in the middle, one to seven digits after a point,
    // and at most a single Z behind. Offsets such as +01:00 are refused instead of being ignored.
    // The last text has the right length, but a lenient number parser would accept its sign as
    // part of the year.
    const char* rejected[] = {
        "",
        "2024-01-01",
        "2024-02-30T00:00:00.0000000",
        "2023-02-29T00:00:00",
        "2024-01-01 00:00:00",
        "2024-1-01T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T00:60:00",
        "2024-01-01T00:00:00.",
        "2024-01-01T00:00:00.12345678",
        "2024-01-01T00:00:00+01:00",
        "2024-01-01T00:00:00ZZ",
        " 2024-01-01T00:00:00",
        "0000-01-01T00:00:00",
        "+024-01-01T00:00:00",
    };
    // Impossible dates also end up here as an empty result, whereas the constructor throws for
    // them.
    for (const char* text : rejected) EXPECT_FALSE(DateTime::parseIso(text).has_value()) << text;
}

TEST(DateTimeTest, UnixTime) {
    EXPECT_EQ(DateTime::fromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::fromUnixSeconds(0).kind(), DateTimeKind::Utc);
    // 1,700,000,000 s is 19,675 full days and 80,000 s, and those are 22 h 13 min 20 s.
    EXPECT_EQ(iso(DateTime::fromUnixSeconds(1'700'000'000)), "2023-11-14T22:13:20.0000000Z");
    EXPECT_EQ(iso(DateTime::fromUnixSeconds(-1)), "1969-12-31T23:59:59.0000000Z");
    // 1.2345 s is 1234.5 ms, and the half rounds up to 1235.
    EXPECT_EQ(iso(DateTime::fromUnixSeconds(1.2345)), "1970-01-01T00:00:01.2350000Z");
    EXPECT_EQ(DateTime(2023, 11, 14, 22, 13, 20).toUnixSeconds(), 1'700'000'000.0);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, 500).toUnixSeconds(), 0.5);
    // Quarters and halves are exact in binary, which is why these doubles can be compared with
    // plain equality.
    EXPECT_EQ(DateTime::fromUnixSeconds(86'400.25).toUnixSeconds(), 86'400.25);
}

TEST(DateTimeTest, LocalAndUtcConversion) {
    // Two hours. The offset is passed in by the caller, so the results do not depend on the time
    // zone of the machine running the test.
    const TimeSpan plusTwo(2, 0, 0);
    const DateTime utc(2024, 1, 1, 0, 30, 0, DateTimeKind::Utc);
    const DateTime local = utc.toLocal(plusTwo);
    EXPECT_EQ(iso(local), "2024-01-01T02:30:00.0000000");
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    // toLocal adds the offset and toUtc takes it away again. Ticks and kind are compared one by
    // one, since equality of dates would pass with a wrong kind.
    EXPECT_EQ(local.toUtc(plusTwo).ticks(), utc.ticks());
    EXPECT_EQ(local.toUtc(plusTwo).kind(), DateTimeKind::Utc);
    EXPECT_EQ(iso(DateTime(2024, 1, 1, 0, 30, 0, DateTimeKind::Local).toUtc(plusTwo)), "2023-12-31T22:30:00.0000000Z");

    // Already of the target kind: unchanged. Unspecified counts as the other side.
    EXPECT_EQ(local.toLocal(plusTwo).ticks(), local.ticks());
    EXPECT_EQ(utc.toUtc(plusTwo).ticks(), utc.ticks());
    // toLocal reads an Unspecified time as UTC, so midnight with an offset of minus two hours
    // gives 22:00 the day before. toUtc reads it as local time and gives 02:00.
    EXPECT_EQ(iso(DateTime(2024, 1, 1).toLocal(-plusTwo)), "2023-12-31T22:00:00.0000000");
    EXPECT_EQ(iso(DateTime(2024, 1, 1).toUtc(-plusTwo)), "2024-01-01T02:00:00.0000000Z");

    // Results clamp to the range instead of throwing.
    EXPECT_EQ(DateTime::minValue().toUtc(plusTwo).ticks(), 0);
    EXPECT_EQ(DateTime::maxValue().toLocal(plusTwo).ticks(), DateTime::maxTicks);
    // Taking away the most negative offset moves the time upwards, so it must stop at the upper
    // end and not overflow to the lower one.
    EXPECT_EQ(DateTime::maxValue().toUtc(TimeSpan::minValue()).ticks(), DateTime::maxTicks);
}

TEST(DateTimeTest, WeekOfYearFirstFourDayMonday) {
    struct Case {
        int year, month, day, week;
    };
    // Weeks start on Monday, and week 1 is the first with at least four days in the new year. 1
    // January 2021 is a Friday, so its week has only three days of 2021 and counts as week 53 of
    // 2020. Late December days keep the number of their own year: 31 December 2024 is day 366 of a
    // year that starts on a Monday, 365 / 7 gives 52 full weeks before it, hence 53.
    const Case cases[] = {
        {2024, 1, 1, 1},    // Monday
        {2024, 12, 31, 53}, // Tuesday; ISO would say week 1 of 2025
        {2021, 1, 1, 53},   // Friday: last week of 2020
        {2025, 12, 29, 53}, // Monday; ISO: week 1 of 2026
        {2026, 1, 1, 1},    // Thursday: four days of 2026 in its week
        {2026, 1, 4, 1},    // Sunday
        {2026, 1, 5, 2},
        {2023, 1, 1, 52},   // Sunday: last week of 2022
        {2022, 1, 1, 52},   // Saturday
        {2022, 1, 3, 1},
        {2020, 12, 28, 53},
        {2019, 12, 30, 53},
        {1, 1, 1, 1},
        {9999, 12, 31, 52},
    };
    for (const Case& c : cases) {
        // The time is set to 18:00 because the hour must not influence the week.
        EXPECT_EQ(engine::weekOfYearFirstFourDayMonday(DateTime(c.year, c.month, c.day, 18, 0, 0)), c.week)
            << c.year << "-" << c.month << "-" << c.day;
    }
}
