/*
 * Checks TimeSpan, a signed count of ticks, from construction through arithmetic to text.
 * Factories taking a double round to whole milliseconds, while fromTicks() and the arithmetic keep
 * single ticks. Results that don't fit the tick count must throw ArgumentError instead of
 * wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/TimeSpan.h"

using engine::TimeSpan;

namespace {
constexpr std::int64_t ms = TimeSpan::ticksPerMillisecond;
}

TEST(TimeSpanTest, FromDoubleRoundsToWholeMilliseconds) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
    };
    // 1.0005 s is 1000.5 ms and becomes 1001 ms. The fromTicks() row shows that ticks are not
    // rounded.
    const Case cases[] = {
        {TimeSpan::fromSeconds(1.0005), 1'001 * ms},  // halves go away from zero
        {TimeSpan::fromSeconds(0.0004), 0},
        {TimeSpan::fromSeconds(-0.0005), -1 * ms},
        {TimeSpan::fromMilliseconds(1.5), 2 * ms},
        {TimeSpan::fromMilliseconds(-1.5), -2 * ms},
        {TimeSpan::fromMilliseconds(0.1234), 0},
        {TimeSpan::fromMinutes(1.5), 90'000 * ms},
        {TimeSpan::fromHours(-0.25), -900'000 * ms},
        {TimeSpan::fromDays(1.25), 108'000'000 * ms},
        {TimeSpan::fromTicks(7), 7},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.ticks(), c.ticks) << c.span.toString();
}

TEST(TimeSpanTest, FromDoubleRejectsNaNAndOverflow) {
    EXPECT_THROW(TimeSpan::fromSeconds(std::nan("")), engine::ArgumentError);
    EXPECT_THROW(TimeSpan::fromDays(1e9), engine::ArgumentError);
    EXPECT_THROW(TimeSpan::fromMilliseconds(-std::numeric_limits<double>::infinity()), engine::ArgumentError);
    // Close to the limit: the longest span is a little over 10,675,199 days.
    EXPECT_NO_THROW(TimeSpan::fromDays(10'000'000));
}

TEST(TimeSpanTest, ComponentsFollowTheSignOfTheSpan) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    // The parts are first summed into one tick count and then split again, cutting toward zero. So
    // -90 seconds reads as -1 minute and -30 seconds, and one day minus one hour as 0 days and 23
    // hours.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5},
        {TimeSpan(-1, -2, -3, -4, -5), -1, -2, -3, -4, -5},
        {TimeSpan(0, 0, -90), 0, 0, -1, -30, 0},
        {TimeSpan(1, -1, 0, 0), 0, 23, 0, 0, 0},  // parts are summed
        {TimeSpan(-1, 1, 0, 0), 0, -23, 0, 0, 0},
        {TimeSpan(-25, 0, 0), -1, -1, 0, 0, 0},
        {TimeSpan::fromTicks(-1), 0, 0, 0, 0, 0},
        {TimeSpan::fromMilliseconds(-1'500), 0, 0, 0, -1, -500},
    };
    for (const Case& c : cases) {
        // Adds the span's text to any failure below, since the five checks don't say which row
        // they belong to.
        SCOPED_TRACE(c.span.toString());
        EXPECT_EQ(c.span.days(), c.days);
        EXPECT_EQ(c.span.hours(), c.hours);
        EXPECT_EQ(c.span.minutes(), c.minutes);
        EXPECT_EQ(c.span.seconds(), c.seconds);
        EXPECT_EQ(c.span.milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpanTest, Totals) {
    const TimeSpan span(1, 12, 0, 0);
    EXPECT_EQ(span.totalDays(), 1.5);
    EXPECT_EQ(span.totalHours(), 36.0);
    EXPECT_EQ(span.totalMinutes(), 2'160.0);
    EXPECT_EQ(span.totalSeconds(), 129'600.0);
    EXPECT_EQ(span.totalMilliseconds(), 129'600'000.0);
    EXPECT_EQ(TimeSpan::fromHours(1.5).totalHours(), 1.5);
    // A millisecond has 10,000 ticks, so totals keep fractions that milliseconds() would drop.
    EXPECT_EQ(TimeSpan::fromTicks(-5'000).totalMilliseconds(), -0.5);
    EXPECT_EQ(TimeSpan(0, 0, -90).totalMinutes(), -1.5);
}

TEST(TimeSpanTest, ArithmeticAndOrder) {
    const TimeSpan a(0, 1, 0, 0);
    const TimeSpan b(0, 0, 30, 0);
    EXPECT_EQ(a + b, TimeSpan(1, 30, 0));
    EXPECT_EQ(b - a, TimeSpan(0, -30, 0));
    EXPECT_EQ(-a, TimeSpan(-1, 0, 0));
    EXPECT_EQ((b - a).duration(), TimeSpan(0, 30, 0));
    EXPECT_EQ(a.negate().negate(), a);
    EXPECT_EQ(TimeSpan::zero().ticks(), 0);
    EXPECT_LT(b, a);
    EXPECT_GT(a, -a);
    EXPECT_LE(a, TimeSpan(1, 0, 0));
    EXPECT_NE(a, b);

    EXPECT_THROW(TimeSpan::maxValue() + TimeSpan::fromTicks(1), engine::ArgumentError);
    EXPECT_THROW(TimeSpan::minValue() - TimeSpan::fromTicks(1), engine::ArgumentError);
    // The lowest tick count has no positive counterpart, so neither negate() nor duration() can
    // represent the result.
    EXPECT_THROW(TimeSpan::minValue().negate(), engine::ArgumentError);
    EXPECT_THROW(TimeSpan::minValue().duration(), engine::ArgumentError);
    // The hours alone come to about 7.7e19 ticks, beyond the 9.2e18 that 64 bits hold.
    EXPECT_THROW(TimeSpan(0, 2'147'483'647, 2'147'483'647, 2'147'483'647, 0), engine::ArgumentError);
    EXPECT_THROW(TimeSpan(2'147'483'647, 0, 0, 0, 0), engine::ArgumentError);
}

TEST(TimeSpanTest, Text) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Days and the fraction appear just when they are not zero, and one minus sign covers the
    // whole text. The lowest span must print without being negated first.
    const Case cases[] = {
        {TimeSpan::zero(), "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {TimeSpan(0, 0, -1), "-00:00:01"},
        {TimeSpan::fromTicks(-1), "-00:00:00.0000001"},
        {TimeSpan::minValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.toString(), c.text);
}
