/*
 * Checks how numbers, money amounts and durations turn into text and how such text is read back.
 * CommaCulture swaps the device's decimal and group separators before a test and restores them
 * afterwards, so a helper that followed the device would give a different text or accept a comma
 * it should refuse. Shortened amounts such as 1.5K are tested in both directions, and big integers
 * and 32-bit parsing accept the same notation. The last test covers CopyAllTo, which copies what a
 * type describes about itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/TimeSpan.h"
#include "framework/StringUtils.h"
#include "framework/TimeSpanExtensions.h"
#include "framework/objExtend.h"

namespace {

constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();
// Has no positive counterpart in 64 bits, so code that negates a value before writing its digits
// would overflow here.
constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();

// A device whose culture writes "1.234,5": no text of ours may follow it.
class CommaCulture : public ::testing::Test {
protected:
    void SetUp() override {
        // current() gives access to the live culture, which the next line overwrites, so the old
        // value has to be copied first.
        saved_ = engine::NumberCulture::current();
        engine::NumberCulture::current() = engine::NumberCulture{",", "."};
    }
    void TearDown() override { engine::NumberCulture::current() = saved_; }

private:
    engine::NumberCulture saved_;
};

using MoneyText = CommaCulture;
using TimeText = CommaCulture;
using TextParsing = CommaCulture;

// MoneyText, TimeText and TextParsing are aliases of one fixture. They give the suites separate
// names in the report while sharing the culture switch.
TEST_F(MoneyText, DotGroupingAndShortMoneyText) {
    struct Case {
        std::int64_t value;
        const char* dotted;
        const char* shortText;
    };
    // Short text starts at 10,000; smaller amounts and negatives keep their full dotted digits.
    // Two decimals are cut, not rounded, so 12345 gives 12.34K and 999999 stays at 999.99K.
    // Decimals that are both zero are dropped, as for 10009, but a single zero stays, as in 2.50B.
    // From a million million upwards the digits come without dots or unit.
    const Case cases[] = {
        {0, "0", "0"},
        {-5, "-5", "-5"},
        {-1234, "-1.234", "-1.234"},
        {-1000000, "-1.000.000", "-1.000.000"},
        {Min64, "-9.223.372.036.854.775.808", "-9.223.372.036.854.775.808"},
        {123, "123", "123"},
        {1000, "1.000", "1.000"},
        {9999, "9.999", "9.999"},
        {10000, "10.000", "10K"},
        {10005, "10.005", "10K"},
        {10009, "10.009", "10K"},
        {10010, "10.010", "10.01K"},
        {10050, "10.050", "10.05K"},
        {12345, "12.345", "12.34K"},
        {999999, "999.999", "999.99K"},
        {1000000, "1.000.000", "1M"},
        {1234567, "1.234.567", "1.23M"},
        {1000000000, "1.000.000.000", "1B"},
        {2500000000, "2.500.000.000", "2.50B"},
        {999999999999, "999.999.999.999", "999.99B"},
        {1000000000000, "1.000.000.000.000", "1000000000000"},
        {Max64, "9.223.372.036.854.775.807", "9223372036854775807"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::convertMoneyAndAddDot(c.value), c.dotted) << c.value;
        EXPECT_EQ(StringUtils::addDotMoney(c.value), c.dotted) << c.value;
        EXPECT_EQ(StringUtils::convertMoneyAndAddText(c.value), c.shortText) << c.value;
    }
    // The smallest int is a separate case, since it cannot be negated in 32 bits.
    EXPECT_EQ(StringUtils::convertMoneyAndAddDot(std::numeric_limits<int>::min()), "-2.147.483.648");
}

// Unlike convertMoneyAndAddText, this form takes text, including text that is already dotted or
// shortened, and rounds instead of cutting.
TEST_F(MoneyText, AbbreviationRoundsTheLastDigitHalfAwayFromZero) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // The decimals depend on the unit: up to one for K, two for M, three for T and none for letter
    // pairs. So 1050 is 1.05 thousand and gives 1.1K, while 1049 gives 1K. Letter pairs start with
    // aa for 15 zeros and go up three zeros at a time, which puts ab at 18 and at, nineteen steps
    // after aa, at 72. A 1 with 74 zeros is therefore 100at.
    const Case cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1K"},
        {"1500", "1.5K"},
        {"1.500", "1.5K"},
        {"1.5K", "1.5K"},
        {"1049", "1K"},
        {"1050", "1.1K"},
        {"9999", "10K"},
        {"999949", "999.9K"},
        {"999950", "1000K"},  // rounds up past the unit, as the pattern does
        {"1000000", "1M"},
        {"1234567", "1.23M"},
        {"1000000000", "1B"},
        {"1234567890123", "1.235T"},
        {"1234567890123456", "1aa"},
        {"123456789012345678", "123aa"},
        {"9223372036854775807", "9ab"},
        {"2aa", "2aa"},
        {"1" + std::string(74, '0'), "100at"},
        {"1" + std::string(77, '0'), "100,000at"},  // beyond the letters: stays on "at"
        {"-1500", "-1.5K"},
        // Negatives take the unit of their digits.
        {"-999", "-999"},
        {"-150", "-150"},
        {"-100000", "-100K"},
        {"-1234567", "-1.23M"},
    };
    for (const Case& c : cases) EXPECT_EQ(objExtend::ToKMBTA(c.text), c.expected) << c.text;
    // A comma is refused even though the device's culture uses it as the decimal sign.
    for (const char* bad : {"", "abc", "1,5K", "--1"}) EXPECT_THROW(objExtend::ToKMBTA(bad), engine::FormatError) << bad;
}

TEST_F(MoneyText, ClearDotTurnsAbbreviationsBackIntoDigits) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // With a unit, the digits after the point use up some of its zeros: 1.5K is 15 followed by two
    // zeros, and 1.5aa is 15 followed by fourteen. Without a unit the points are taken as grouping
    // and dropped, so 1.234 is 1234. Blanks go too. Because the comma stays in the text, the K of
    // 1,5K still adds its full three zeros.
    const Case cases[] = {
        {"1.5K", "1500"},
        {"12.34K", "12340"},
        {"10K", "10000"},
        {"1.23M", "1230000"},
        {"1.5T", "1500000000000"},
        {"1.234", "1234"},
        {"1.234.567", "1234567"},
        {" 1 000 ", "1000"},
        {"1,5K", "1,5000"},  // a comma is not ours: it stays
        {"2aa", "2" + std::string(15, '0')},
        {"1.5aa", "15" + std::string(14, '0')},
        {"3ab", "3" + std::string(18, '0')},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(objExtend::clearDot(c.text), c.expected) << c.text;
    // A letter without digits and a unit after a bare point have no sensible value. The test asks
    // just that they do not throw and leaves the returned text open.
    EXPECT_NO_THROW(objExtend::clearDot("a"));
    EXPECT_NO_THROW(objExtend::clearDot(".K"));
}

TEST_F(TimeText, DurationTextsNeverFollowTheDeviceAndClampNegativesAtZero) {
    using engine::TimeSpan;
    struct Case {
        TimeSpan span;
        const char* dhm;
        const char* hms;
    };
    // The first text leaves out the seconds and the second leaves out whole days, so 25 hours read
    // as "1d 1h 0m" and as "1h 0m 0s". For 999999 seconds, 11 days take 950400, and the remaining
    // 49599 are 13 hours, 46 minutes and 39 seconds. The smallest span is included because it
    // cannot be negated, and it must end at zero like other negative spans.
    const Case cases[] = {
        {TimeSpan::fromSeconds(0), "0d 0h 0m", "0h 0m 0s"},
        {TimeSpan::fromSeconds(-1), "0d 0h 0m", "0h 0m 0s"},
        {TimeSpan::fromSeconds(-999999), "0d 0h 0m", "0h 0m 0s"},
        {TimeSpan::minValue(), "0d 0h 0m", "0h 0m 0s"},
        {TimeSpan::fromSeconds(59), "0d 0h 0m", "0h 0m 59s"},
        {TimeSpan::fromSeconds(9999), "0d 2h 46m", "2h 46m 39s"},
        {TimeSpan::fromSeconds(10000), "0d 2h 46m", "2h 46m 40s"},
        {TimeSpan(1, 2, 5, 0), "1d 2h 5m", "2h 5m 0s"},
        {TimeSpan::fromHours(25), "1d 1h 0m", "1h 0m 0s"},
        {TimeSpan::fromHours(26), "1d 2h 0m", "2h 0m 0s"},
        {TimeSpan::fromSeconds(999999), "11d 13h 46m", "13h 46m 39s"},
        {TimeSpan::fromSeconds(1000000), "11d 13h 46m", "13h 46m 40s"},
        {TimeSpan::fromSeconds(1000000000), "11574d 1h 46m", "1h 46m 40s"},
        {TimeSpan::maxValue(), "10675199d 2h 48m", "2h 48m 5s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpanExtensions::ToStringDHM(c.span), c.dhm) << c.span.toString();
        EXPECT_EQ(TimeSpanExtensions::ToStringHMS(c.span), c.hms) << c.span.toString();
    }
}

TEST_F(TimeText, HourTextUsesAPointAndIgnoresDaysAndSeconds) {
    struct Case {
        int seconds;
        const char* expected;
    };
    // Whole days and leftover seconds are dropped before the division: 9999 seconds are 2 hours
    // and 46 minutes, and 46 / 60 rounds to .77. At 90000 seconds, 25 hours leave 1.0H. The text
    // has at least one decimal, at most two, and no zero before the point when the hour is zero.
    const Case cases[] = {
        {0, ".0H"},      {1800, ".5H"},   {3600, "1.0H"},  {5400, "1.5H"},     {3659, "1.0H"},
        {9999, "2.77H"}, {10000, "2.77H"}, {90000, "1.0H"}, {999999, "13.77H"}, {-5400, "-1.5H"},
        {std::numeric_limits<int>::max(), "3.23H"},
    };
    for (const Case& c : cases) EXPECT_EQ(objExtend::toTimeHour(c.seconds), c.expected) << c.seconds;
}

TEST_F(TextParsing, LenientAndStrictNumberParsing) {
    struct IntCase {
        const char* text;
        int expected;
    };
    // toInt answers 0 for text it cannot read as a whole int, including 2147483648, which is one
    // too large. A caller cannot tell that from a real 0; the helpers tested below throw instead.
    for (const IntCase& c : {IntCase{"42", 42}, IntCase{" -7 ", -7}, IntCase{"+3", 3}, IntCase{"abc", 0}, IntCase{"", 0},
                             IntCase{"1.5", 0}, IntCase{"2147483648", 0}, IntCase{"1,000", 0}})
        EXPECT_EQ(StringUtils::toInt(c.text), c.expected) << c.text;

    EXPECT_DOUBLE_EQ(StringUtils::toDouble("2.5"), 2.5);
    EXPECT_FLOAT_EQ(StringUtils::toFloat(" 0.25 "), 0.25f);
    EXPECT_EQ(StringUtils::toLong("-9223372036854775808"), Min64);
    EXPECT_EQ(StringUtils::toULong("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(StringUtils::convertToInt("12"), 12);
    EXPECT_EQ(StringUtils::convertToLong("5000000000"), 5000000000);
    // Expands the shortened or dotted text to plain digits before reading it, so the point in 1.5K
    // is a decimal point and those in 1.234.567 are grouping.
    EXPECT_EQ(StringUtils::convertStringDotToInt("1.5K"), 1500);
    EXPECT_EQ(StringUtils::convertStringDotToInt("1.234.567"), 1234567);

    EXPECT_THROW(StringUtils::toDouble("2,5"), engine::FormatError);
    EXPECT_THROW(StringUtils::toFloat(""), engine::FormatError);
    EXPECT_THROW(StringUtils::toLong("9223372036854775808"), engine::FormatError);
    EXPECT_THROW(StringUtils::toULong("-1"), engine::FormatError);
    EXPECT_THROW(StringUtils::toULong("18446744073709551616"), engine::FormatError);
    EXPECT_THROW(StringUtils::convertToInt("x"), engine::FormatError);
    // Three thousand million is above the int limit of 2147483647.
    EXPECT_THROW(StringUtils::convertStringDotToInt("3B"), engine::FormatError);  // does not fit
}

TEST_F(TextParsing, TextHelpers) {
    EXPECT_EQ(StringUtils::clearWhiteSpace(" 1 2 3 "), "123");
    EXPECT_TRUE(StringUtils::isHaveWhiteSpace("a b"));
    EXPECT_FALSE(StringUtils::isHaveWhiteSpace("ab"));
    // Looks at the first character, so a number later in the text does not count, and empty text
    // gives false.
    EXPECT_TRUE(StringUtils::startWithNumberic("5 gems"));
    EXPECT_FALSE(StringUtils::startWithNumberic("gems 5"));
    EXPECT_FALSE(StringUtils::startWithNumberic(""));

    struct Spaced {
        const char* text;
        int n;
        const char* expected;
    };
    // The blank goes between groups, so a length that divides evenly gets none at the end. A group
    // size of zero or less leaves the text as it is. The ñ takes two bytes in UTF-8 but counts as
    // one character; counting bytes would cut it in half.
    for (const Spaced& c : {Spaced{"12345678", 4, "1234 5678"}, Spaced{"123456789", 4, "1234 5678 9"},
                            Spaced{"abc", 1, "a b c"}, Spaced{"", 3, ""}, Spaced{"abc", 0, "abc"},
                            Spaced{"abc", -2, "abc"}, Spaced{"ñañ", 1, "ñ a ñ"}})
        EXPECT_EQ(StringUtils::insertWhiteSpaceEvery(c.text, c.n), c.expected) << c.text << " / " << c.n;

    // The comma groups and the point marks decimals here, although the fixture has set the device
    // to the reverse.
    EXPECT_EQ(StringUtils::FormartString("{0} of {1:N0} at {2}", 3, 1234567, 2.5), "3 of 1,234,567 at 2.5");
    EXPECT_EQ(StringUtils::FormartString1("x{0}", 5), "x5");
    EXPECT_EQ(StringUtils::ReplaceTag("a-b-c", "-", "+"), "a+b+c");
    // Inserted text is not searched again. Otherwise a replacement that contains the search text
    // would never come to an end.
    EXPECT_EQ(StringUtils::ReplaceTag("aaa", "a", "aa"), "aaaaaa");
    // An empty search text would match at every position, so it changes nothing.
    EXPECT_EQ(StringUtils::ReplaceTag("abc", "", "x"), "abc");
}

TEST(RichText, TagRemoval) {
    // With true both the opening and the closing tags go; with false just the closing ones do.
    EXPECT_EQ(objExtend::RemoveRichTextTag("<b>x</b> <b>y</b>", "b", true), "x y");
    EXPECT_EQ(objExtend::RemoveRichTextTag("<b>x</b> <b>y</b>", "b", false), "<b>x <b>y");
    // Handles opening tags that carry a value, whatever the value is, and removes the closing tags
    // as well. Tags with another name stay, like the b in the next check.
    EXPECT_EQ(objExtend::RemoveRichTextDynamicTag("<color=#fff>red</color> and <color=red>x</color>", "color"),
              "red and x");
    EXPECT_EQ(objExtend::RemoveRichTextDynamicTag("<size=2>a</size><b>", "size"), "a<b>");
    // An opening tag that never closes ends the removal; the text stays as it is from there.
    EXPECT_EQ(objExtend::RemoveRichTextDynamicTag("<color=#f>a</color><color=#fff red", "color"),
              "a<color=#fff red");
}

}  // namespace

namespace {

TEST(BigNumberText, DigitsOfAnySizeReadAndWritten) {
    struct Case {
        const char* text;
        const char* digits;
    };
    // -9223372036854775809 is one below the 64-bit range, so it fails if the digits pass through a
    // machine integer. Minus zero loses its sign and leading zeros vanish, so one value has one
    // text. Shortened and dotted amounts are accepted here too.
    for (const Case& c : {Case{"0", "0"}, Case{"-0", "0"}, Case{"007", "7"}, Case{"+12", "12"},
                          Case{"-9223372036854775809", "-9223372036854775809"},
                          Case{"123456789012345678901234567890", "123456789012345678901234567890"},
                          Case{"1.5K", "1500"}, Case{"1.234.567", "1234567"}, Case{"2aa", "2000000000000000"},
                          Case{" 1 000 ", "1000"}})
        EXPECT_EQ(StringUtils::toString(StringUtils::toBigInt(c.text)), c.digits) << c.text;

    // At least one digit is needed and at most one sign is allowed.
    for (const char* bad : {"", "-", "1,5", "12x", "--1"})
        EXPECT_THROW(StringUtils::toBigInt(bad), engine::FormatError) << bad;

    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::min()).toString(), "-9223372036854775808");
    // Among negatives the larger magnitude is the smaller number. The next check covers different
    // lengths, where comparing the texts would put 100 before 99.
    EXPECT_LT(StringUtils::toBigInt("-20"), StringUtils::toBigInt("-3"));
    EXPECT_LT(StringUtils::toBigInt("99"), StringUtils::toBigInt("100"));
    EXPECT_EQ(StringUtils::toBigInt("0100"), BigInteger(100));
}

// Mixes plain values, containers and an owned pointer. The unique_ptr makes the struct impossible
// to copy by plain assignment, so CopyAllTo has to go member by member and clone what is owned.
struct Reward {
    int amount = 0;
    std::string currency;
    std::vector<int> tiers;
    std::unique_ptr<Reward> bonus;
    int copiesMade = 0;  // not described: left alone
    int label = 0;

    int Label() const { return label; }
    // Multiplies by ten so that a value that came through the setter can be told from one written
    // straight into label.
    void Label(int v) { label = v * 10; }
    int Twice() const { return amount * 2; }

    static void describe(engine::FieldList<Reward>& f) {
        f.field("amount", &Reward::amount);
        f.field("currency", &Reward::currency);
        f.field("tiers", &Reward::tiers);
        f.field("bonus", &Reward::bonus);
        // The lambdas pick between the two overloads named Label. The member label is not
        // described itself, so the property is its one way into a copy.
        f.property("Label", [](const Reward& r) { return r.Label(); }, [](Reward& r, int v) { r.Label(v); });
        // No setter is given, so it can be read but has no place to copy to.
        f.property("Twice", [](const Reward& r) { return r.Twice(); });
    }
};

TEST(CopyAllTo, PropertiesThenFieldsOneByOne) {
    Reward source;
    source.amount = 5;
    source.currency = "Gem";
    source.tiers = {1, 2};
    source.bonus = std::make_unique<Reward>();
    // The inner reward has no bonus of its own, so the copy meets both a filled and an empty
    // pointer.
    source.bonus->amount = 9;
    source.label = 3;
    source.copiesMade = 7;

    Reward target;
    // Label reads 3 from the source and its setter stores 3 * 10 in the target. The source is read
    // again below, so it must still own its bonus afterwards.
    objExtend::CopyAllTo(source, target);
    EXPECT_EQ(target.amount, 5);
    EXPECT_EQ(target.currency, "Gem");
    EXPECT_EQ(target.tiers, (std::vector<int>{1, 2}));
    ASSERT_NE(target.bonus, nullptr);
    EXPECT_NE(target.bonus.get(), source.bonus.get());  // owned values are copies
    EXPECT_EQ(target.bonus->amount, 9);
    EXPECT_EQ(target.label, 30);      // through the setter; the read-only one is skipped
    EXPECT_EQ(target.copiesMade, 0);  // undescribed
}

}  // namespace
