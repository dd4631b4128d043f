/*
 * Checks how numbers, bools and the engine's own types become text and how text is parsed back.
 * Many tests walk a table of values with the exact strings expected, so one changed digit, sign or
 * exponent width fails its row. toString() handles single values and format() whole patterns, and
 * both must agree on the same value and format. Parsers answer unreadable text with an empty
 * optional, while bad formats and patterns throw FormatError. Separators default to the shared
 * NumberCulture::current(), so a test that changes it, or the C locale, has to put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"

using engine::format;
using engine::FormatError;
using engine::NumberCulture;
using engine::toString;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The decimal separator comes first, the group separator second; swapping them would turn
// "1.234,5" into "1,234.5".
NumberCulture german() { return NumberCulture{",", "."}; }

}  // namespace

namespace formattest {
// Found by argument-dependent lookup from format().
struct Hero {
    std::string name;
};
std::string toString(const Hero& hero) { return "Hero " + hero.name; }

struct Gold {
    long long amount;
};
// The call is qualified to reach the engine's own overload for long long, which applies the
// format; the suffix is added afterwards. With "N0", 12345 becomes "12,345" and then "12,345g".
std::string toString(const Gold& gold, std::string_view format) { return engine::toString(gold.amount, format) + "g"; }
}  // namespace formattest

// The plain text changes to an exponent once the decimal exponent reaches 15 or falls to -5: 1e14
// and 1e-4 are written out, 1e15 and 1e-5 are not. Digits past the fifteenth are rounded away, so
// 0.1 + 0.2 reads "0.3" and only "R" shows how it differs from 0.3.
TEST(FormatTest, DoubleTextsForPeopleAndForReadingBack) {
    // The plain text has at most 15 significant digits; "R" the shortest that reads back.
    struct Case {
        double value;
        const char* plain;
        const char* roundTrip;
    };
    const Case cases[] = {
        {0.1, "0.1", "0.1"},
        {5.0, "5", "5"},
        {-60.0, "-60", "-60"},
        {0.1 * 3, "0.3", "0.30000000000000004"},
        {0.1 + 0.2, "0.3", "0.30000000000000004"},
        {1.0 / 3, "0.333333333333333", "0.3333333333333333"},
        {2.0 / 3, "0.666666666666667", "0.6666666666666666"},
        {1e14, "100000000000000", "100000000000000"},
        {1e15, "1E+15", "1E+15"},
        {123456789012345.6, "123456789012346", "123456789012345.6"},
        {1234567890123456.7, "1.23456789012346E+15", "1234567890123456.8"},  // 17 digits stay plain up to exponent 16
        {12345678901234567890.0, "1.23456789012346E+19", "1.2345678901234567E+19"},
        {1e-4, "0.0001", "0.0001"},
        {1e-5, "1E-05", "1E-05"},
        {1.5e-7, "1.5E-07", "1.5E-07"},
        {-2.5e-10, "-2.5E-10", "-2.5E-10"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "5E-324"},
        {0.0, "0", "0"},
        {-0.0, "-0", "-0"},
        {notANumber, "NaN", "NaN"},
        {inf, "Infinity", "Infinity"},
        {-inf, "-Infinity", "-Infinity"},
    };
    for (const Case& c : cases) {
        // No format, "G" and a bare placeholder are three routes to one text. Comparing text
        // instead of values also lets the NaN row pass and keeps "-0" distinct from "0".
        EXPECT_EQ(toString(c.value), c.plain);
        EXPECT_EQ(toString(c.value, "G"), c.plain);
        EXPECT_EQ(format("{0}", c.value), c.plain);
        EXPECT_EQ(toString(c.value, "R"), c.roundTrip);
    }
}

// Floats get seven significant digits in plain text, and the exponent form starts at decimal
// exponent 7: 1234567 stays plain while 16777216 becomes "1.677722E+07". "R" may use up to nine
// digits, as a float needs no more to read back.
TEST(FormatTest, FloatTextsKeepSinglePrecision) {
    struct Case {
        float value;
        const char* plain;
        const char* roundTrip;
    };
    // Multiplying these by 100 stays in float. 0.15f * 100 lands one float step above 15, which
    // seven digits hide and "R" shows as "15.000001"; 0.05f * 100 gives exactly 5.
    const float tiny = 0.05f;
    const float fifteen = 0.15f;
    const Case cases[] = {
        {0.1f, "0.1", "0.1"},
        {1.0f / 3, "0.3333333", "0.33333334"},
        {tiny * 100, "5", "5"},
        {fifteen * 100, "15", "15.000001"},
        {1234567.0f, "1234567", "1234567"},
        {16777216.0f, "1.677722E+07", "16777216"},
        {1e7f, "1E+07", "1E+07"},
        {1e-5f, "1E-05", "1E-05"},
        {1.0000001f, "1", "1.0000001"},
        {std::numeric_limits<float>::max(), "3.402823E+38", "3.4028235E+38"},
        {-0.0f, "-0", "-0"},
        {std::numeric_limits<float>::infinity(), "Infinity", "Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toString(c.value), c.plain);
        EXPECT_EQ(format("{0}", c.value), c.plain);  // not promoted to double on the way
        EXPECT_EQ(toString(c.value, "R"), c.roundTrip);
    }
}

TEST(FormatTest, IntegerAndBoolTexts) {
    EXPECT_EQ(toString(0), "0");
    EXPECT_EQ(toString(-42), "-42");
    // The lowest value of a signed type has no positive counterpart in that type, so a conversion
    // that simply negated it before writing digits would overflow.
    EXPECT_EQ(toString(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(toString(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(toString(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
    // The 8-bit integers are usually character types in C++, so without care they would print as a
    // character instead of a number.
    EXPECT_EQ(toString(std::int8_t{-5}), "-5");
    EXPECT_EQ(toString(std::uint8_t{200}), "200");
    EXPECT_EQ(toString(true), "True");
    EXPECT_EQ(toString(false), "False");
}

TEST(FormatTest, StandardFormatsOnDoubles) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // A format is a letter with an optional precision. Without one, F, N and P use two decimals
    // and E uses six. P multiplies by 100 before rounding: 12.345 becomes 1234.5 and then "1,235
    // %". For G the precision counts significant digits and also sets where the exponent begins:
    // with "G3", 100 has exponent 2 and stays plain, 1000 has exponent 3 and becomes "1E+03". The
    // letter's case carries over to the exponent sign, and E writes at least three exponent digits
    // where G writes at least two.
    const Case cases[] = {
        // Fixed: halves of the exact binary value round away from zero.
        {2.675, "F2", "2.67"},  // stored as 2.67499999...
        {0.125, "F2", "0.13"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {1234.5678, "F", "1234.57"},
        {-1234.5678, "f1", "-1234.6"},
        {1e-10, "F3", "0.000"},
        {-0.001, "F2", "0.00"},  // no sign on a zero result
        {-0.0, "F1", "0.0"},
        {1e21, "F0", "1000000000000000000000"},
        // Number: grouped.
        {1234567.891, "N", "1,234,567.89"},
        {-1234.5, "N0", "-1,235"},
        {999.995, "N2", "1,000.00"},  // stored slightly above the half
        {0.5, "N", "0.50"},
        {123.0, "N4", "123.0000"},
        // Percent.
        {0.125, "P", "12.50 %"},
        {0.12345, "P1", "12.3 %"},
        {-0.5, "P0", "-50 %"},
        {12.345, "P0", "1,235 %"},
        // Exponent.
        {1234.5678, "E", "1.234568E+003"},
        {1234.5678, "e2", "1.23e+003"},
        {0.000123, "E1", "1.2E-004"},
        {1.5, "E0", "2E+000"},
        {-1e300, "E3", "-1.000E+300"},
        {0.0, "E2", "0.00E+000"},
        // General with a precision.
        {1234.5678, "G", "1234.5678"},
        {1234.5678, "G2", "1.2E+03"},
        {1234.5678, "g3", "1.23e+03"},
        {0.0001234, "G2", "0.00012"},
        {0.00001234, "G2", "1.2E-05"},
        {1000.0, "G3", "1E+03"},
        {100.0, "G3", "100"},
        {2.5, "G1", "3"},
        {0.1, "G17", "0.10000000000000001"},
        {-0.0, "G", "-0"},
        {1e15, "G0", "1E+15"},
        // Non-finite values ignore the format.
        {notANumber, "F2", "NaN"},
        {-inf, "N", "-Infinity"},
        {inf, "0.00", "Infinity"},
    };
    // The streamed value and format identify the failing row; EXPECT lets the remaining rows run.
    for (const Case& c : cases) EXPECT_EQ(toString(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(FormatTest, StandardFormatsOnIntegers) {
    struct Case {
        long long value;
        const char* format;
        const char* text;
    };
    // The precision of D counts digits without the sign, so -5 with "D3" takes four characters,
    // and a longer number is not cut. The "N0" row for the lowest long long needs all 19 digits
    // exact, which a detour through double would lose. An empty format means the plain text.
    const Case cases[] = {
        {5, "D3", "005"},
        {-5, "D3", "-005"},
        {12345, "d3", "12345"},
        {0, "D", "0"},
        {std::numeric_limits<long long>::min(), "D20", "-09223372036854775808"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {1234, "N", "1,234.00"},
        {-1234567, "N0", "-1,234,567"},
        {std::numeric_limits<long long>::min(), "N0", "-9,223,372,036,854,775,808"},
        {5, "F2", "5.00"},
        {1, "P", "100.00 %"},
        {-12, "P0", "-1,200 %"},
        {12345, "E2", "1.23E+004"},
        {0, "E", "0.000000E+000"},
        {123456, "G3", "1.23E+05"},
        {100, "G3", "100"},
        {1000, "G", "1000"},
        {-1000, "G2", "-1E+03"},
        {15, "G1", "2E+01"},
        {7, "", "7"},
    };
    for (const Case& c : cases) EXPECT_EQ(toString(c.value, c.format), c.text) << c.value << " " << c.format;

    // Hexadecimal writes the two's complement in the type's own width.
    EXPECT_EQ(toString(-1, "X"), "FFFFFFFF");
    // In 32 bits, -255 is 2^32 - 255, which is FFFFFF01.
    EXPECT_EQ(toString(-255, "X"), "FFFFFF01");
    // Integral promotion to int must not widen the value first, or this would give eight digits
    // instead of four.
    EXPECT_EQ(toString(short{-1}, "x"), "ffff");
    EXPECT_EQ(toString(std::int8_t{-1}, "X"), "FF");
    EXPECT_EQ(toString(4'294'967'295u, "X"), "FFFFFFFF");
    EXPECT_EQ(toString(std::uint8_t{10}, "X2"), "0A");
}

// D and X are for integers and R is for floating types; a letter that is valid for one kind of
// number still throws for the other. Unknown letters throw as well.
TEST(FormatTest, InvalidStandardFormatsThrow) {
    EXPECT_THROW(toString(1.5, "D"), FormatError);
    EXPECT_THROW(toString(1.5f, "X2"), FormatError);
    EXPECT_THROW(toString(1.5, "Z"), FormatError);
    EXPECT_THROW(toString(5, "R"), FormatError);
    EXPECT_THROW(toString(5, "Q"), FormatError);
    // The largest precision accepted is 999. The next check counts its text: one digit, the point
    // and 999 decimals make 1001 characters.
    EXPECT_THROW(toString(5, "F1000"), FormatError);
    EXPECT_EQ(toString(5, "F999").size(), 1001u);
}

TEST(FormatTest, CustomFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // A 0 forces a digit and a # shows one only if it is significant. A comma between digit places
    // turns on grouping, while each comma directly before the decimal point, or at the end of the
    // digits, divides by 1000: "0,.#K" takes 12345 to 12.345 and writes "12.3K". The cut to 15
    // digits makes custom formats differ from F: 2.675 gives "2.68" here but "2.67" with "F2". A
    // negative section replaces the minus sign, so -5 with "(0)" has no sign of its own. "E-00"
    // writes a sign just for negative exponents.
    const Case cases[] = {
        {3.14159, "0.##", "3.14"},
        {3.0, "0.##", "3"},
        {0.5, "#.##", ".5"},
        {-0.5, "#.##", "-.5"},
        {0.0, "#", ""},
        {0.0, "0.0#", "0.0"},
        {1234567.0, "#,##0", "1,234,567"},
        {1234.0, "0,0", "1,234"},
        {1234567.891, "#,#.00", "1,234,567.89"},
        {12345.0, "0,.#K", "12.3K"},
        {12345678.0, "#,##0,,", "12"},
        {1234567890.0, "#,##0,,M", "1,235M"},
        {15.0, "0,.0", "0.0"},
        {1234.5, "00000.000", "01234.500"},
        {5.0, "000", "005"},
        {123456.0, "00", "123456"},
        // Cut to 15 significant digits first, then halves away from zero.
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {2.5, "0", "3"},
        // A value shown as zero has no sign.
        {-0.001, "0.##", "0"},
        {-0.0, "0.0", "0.0"},
        {-1.5, "0.0", "-1.5"},
        // Percent and per mille scale the value.
        {0.1234, "0.0%", "12.3%"},
        {0.01234, "0.0\xE2\x80\xB0", "12.3\xE2\x80\xB0"},
        // Literals and escapes.
        {42.0, "'#'0", "#42"},
        {42.0, "\"0.0\" 0", "0.0 42"},
        {42.0, "\\#0", "#42"},
        {42.0, "0 pts", "42 pts"},
        {42.0, "\xC3\xA9 0", "\xC3\xA9 42"},
        // Sections: positive;negative;zero.
        {5.0, "0;(0);zero", "5"},
        {-5.0, "0;(0);zero", "(5)"},
        {0.0, "0;(0);zero", "zero"},
        {0.001, "0;(0);zero", "zero"},  // rounds to zero
        {-5.0, "0;;zero", "-5"},        // empty negative section: the first, with a sign
        {-0.4, "0;(0)", "0"},
        {-5.0, "0.0;'minus '0", "minus 5"},
        // Exponents.
        {12345.0, "0.00E+00", "1.23E+04"},
        {0.00012345, "0.0e0", "1.2e-4"},
        {12345.0, "0.0E-00", "1.2E04"},
        {1234.0, "00E+0", "12E+2"},
        {0.0, "0.0E+0", "0.0E+0"},
        {5.0, "0E", "5E"},  // no digit after E: a plain letter
    };
    // The format is streamed along with the value because many rows share a value, such as 42 or
    // -5.
    for (const Case& c : cases) EXPECT_EQ(toString(c.value, c.format), c.text) << c.value << " " << c.format;

    EXPECT_EQ(toString(1234567, "#,##0"), "1,234,567");
    EXPECT_EQ(toString(-1234567LL, "#,##0.00"), "-1,234,567.00");
    EXPECT_EQ(toString(123, "#.00"), "123.00");
    // Floats: single precision digits, computed in float.
    const float tiny = 0.05f;
    EXPECT_EQ(toString(tiny * 100, "0.##"), "5");
    // As a double, 0.1f is about 0.10000000149, so nine decimals would end in 1 if the float were
    // widened before its digits were taken.
    EXPECT_EQ(toString(0.1f, "0.000000000"), "0.100000000");
    // The exact double is about 0.1000000000000000056 and would end in 6 at 18 places; the cut to
    // 15 digits leaves zeros instead.
    EXPECT_EQ(toString(0.1, "0.000000000000000000"), "0.100000000000000000");
}

// A culture replaces the separators in standard, custom and plain formats alike, while the pattern
// itself keeps "." for the decimal point and "," for grouping. "#,##0.00" therefore still writes
// "1.234.567,89" in German.
TEST(FormatTest, CultureSeparators) {
    const NumberCulture culture = german();
    EXPECT_EQ(toString(1234567.891, "N2", culture), "1.234.567,89");
    EXPECT_EQ(toString(1.5, "", culture), "1,5");
    EXPECT_EQ(toString(1234567.891, "#,##0.00", culture), "1.234.567,89");
    EXPECT_EQ(toString(1.5e-7, "G", culture), "1,5E-07");
    EXPECT_EQ(toString(1234, "N0", culture), "1.234");
    // The culture comes before the pattern and reaches every placeholder. 2.25 is an exact half at
    // one decimal, so it rounds to 2.3 before the comma is put in.
    EXPECT_EQ(format(culture, "{0:F1} / {1}", 2.25, 0.5f), "2,3 / 0,5");

    // The current culture is what everything uses by default.
    struct Restore {
        // The copy is taken when the guard is constructed, so the guard has to come before the
        // first assignment to current(). Its destructor also runs when an exception leaves the
        // test, which keeps German separators out of later tests.
        NumberCulture saved = NumberCulture::current();
        ~Restore() { NumberCulture::current() = saved; }
    } restore;
    NumberCulture::current() = german();
    EXPECT_EQ(toString(0.5), "0,5");
    EXPECT_EQ(format("{0:N1}", 1234.5), "1.234,5");
    NumberCulture::current() = NumberCulture::invariant();
    EXPECT_EQ(toString(0.5), "0.5");
}

TEST(FormatTest, CompositeFormatting) {
    EXPECT_EQ(format("no items"), "no items");
    EXPECT_EQ(format("{0} + {1} = {2}", 1, 2u, 3LL), "1 + 2 = 3");
    EXPECT_EQ(format("{1}{0}{1}", 'a', std::string("b")), "bab");
    EXPECT_EQ(format("{0:D2}:{1:D2}", 5, 7), "05:07");
    // A positive width pads on the left, a negative one on the right. The width is a minimum: "ab"
    // in a width of 1 is not cut.
    EXPECT_EQ(format("[{0,5}][{0,-5}][{0,1}]", "ab"), "[   ab][ab   ][ab]");
    EXPECT_EQ(format("[{0,6:0.##}]", 3.14159), "[  3.14]");
    // Spaces are accepted around the width, though not before the index: "{ 0}" is among the
    // patterns that throw.
    EXPECT_EQ(format("[{0, -4 :F1}]", 2.25), "[2.3 ]");
    EXPECT_EQ(format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");  // width counts characters, not bytes
    // Doubled braces stand for literal ones, so the first group is read as "{{", then "{0}", then
    // "}}".
    EXPECT_EQ(format("{{{0}}} {{}}", 5), "{5} {}");
    // A null C string counts as empty text, which leaves just the space in front of it.
    EXPECT_EQ(format("{0} {1} {2}", true, std::string_view("view"), static_cast<const char*>(nullptr)), "True view ");
    EXPECT_EQ(format("{0:D5}", "text"), "text");  // text ignores the format
    // Arguments keep their own type inside format(), so the short still gives four hexadecimal
    // digits.
    EXPECT_EQ(format("{0:X2}{1:x}", std::uint8_t{10}, short{-1}), "0Affff");
    EXPECT_EQ(format("{0:P0}", 0.5f), "50 %");
    EXPECT_EQ(format("{0}", 1.0f / 3), "0.3333333");  // 7 digits for people
    EXPECT_EQ(format("{0:R}", 1.0f / 3), "0.33333334");

    EXPECT_EQ(format("{0}!", formattest::Hero{"Ada"}), "Hero Ada!");
    // The text after the colon is handed to the type's two-argument toString(); Hero above offers
    // just the one-argument form.
    EXPECT_EQ(format("{0:N0}", formattest::Gold{12345}), "12,345g");
    EXPECT_EQ(format("{0}", engine::DateTime(2024, 3, 9, 7, 5, 0)), "03/09/2024 07:05:00");
    EXPECT_EQ(format("{0}", engine::TimeSpan(0, 1, 30)), "00:01:30");
}

// The single argument is the int 7, so "{1}" and "{0 {2}"-like patterns fail on the index or the
// braces, while "{0:Q}" is well formed and fails in the number formatter.
TEST(FormatTest, CompositeErrorsThrow) {
    const char* patterns[] = {
        "{1}",     "{0} {2}", "{0",    "{0,5",   "{0:F2",   "}",     "a}b",   "{a}",  "{-1}", "{ 0}",
        "{0,}",    "{0,-}",   "{0x}",  "{0:{}}", "{0}}",     "{0:Q}", "{0,5x}", "{",    "{}",   "{0:F2{",
    };
    for (const char* pattern : patterns) EXPECT_THROW(format(pattern, 7), FormatError) << pattern;
    // A pattern is still read when no arguments are passed, so its placeholder has nothing to
    // refer to and throws.
    EXPECT_THROW(format("{0}"), FormatError);
}

// Surrounding white space and one leading sign are accepted, then decimal digits alone. Group
// separators are refused although "N0" writes them. A value outside the type gives an empty
// optional; it is neither clamped nor wrapped.
TEST(FormatTest, ParseIntegers) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    const Case ints[] = {
        {"42", 42},
        {" 42 ", 42},
        {"\t-5\n", -5},
        {"+7", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"4 2", std::nullopt},
        {"42x", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const Case& c : ints) {
        const std::optional<int> parsed = engine::parseInt(c.text);
        // ASSERT leaves the test on a mismatch, so below it both optionals hold a value or both
        // are empty, and the dereferences are valid.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, *c.value) << c.text;
        }
    }
    EXPECT_EQ(engine::parseLong("9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_EQ(engine::parseLong("-9223372036854775808"), std::numeric_limits<long long>::min());
    // One above the largest long long, to catch an overflow check that is off by one.
    EXPECT_EQ(engine::parseLong("9223372036854775808"), std::nullopt);
    EXPECT_EQ(engine::parseLong(" 3000000000 "), 3'000'000'000LL);
}

TEST(FormatTest, ParseFloatingValues) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Unlike integers, values out of range still parse: too large gives infinity and too small
    // gives zero. A digit is needed on at least one side of the point and after the e, so ".5" and
    // "2." pass while "." and "1e" fail. The word "Infinity" is read, but not the short "inf".
    const Case cases[] = {
        {"1.5", 1.5},
        {" -2.5e3 ", -2500.0},
        {".5", 0.5},
        {"2.", 2.0},
        {"+3", 3.0},
        {"1E-05", 1e-5},
        {"0.1", 0.1},
        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"Infinity", inf},
        {"-infinity", -inf},
        {"1,5", std::nullopt},
        {"1.5.2", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"inf", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1_000", std::nullopt},
        {"", std::nullopt},
        {"1.5 x", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> parsed = engine::parseDouble(c.text);
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, *c.value) << c.text;
        }
    }
    // NaN is unequal to itself, so it can't be a row in the table.
    EXPECT_TRUE(std::isnan(*engine::parseDouble("NaN")));
    // -0.0 == 0.0 holds, so the sign bit has to be asked for directly.
    EXPECT_TRUE(std::signbit(*engine::parseDouble("-0")));

    EXPECT_EQ(engine::parseFloat("0.1"), 0.1f);
    EXPECT_EQ(engine::parseFloat("3.4028235E+38"), std::numeric_limits<float>::max());
    // 1e39 fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(engine::parseFloat("1e39"), std::numeric_limits<float>::infinity());
    // Just above the midpoint between 1 and the next float: going through double would round to 1.
    EXPECT_EQ(engine::parseFloat("1.00000005960464477539062501"), 1.00000012f);
    EXPECT_EQ(engine::parseFloat("abc"), std::nullopt);
}

TEST(FormatTest, ShortestTextsReadBack) {
    const double doubles[] = {0.1, 1.0 / 3, 2.675, 1e-300, 123456.789e100, 5e-324, -7.0e22, 0.30000000000000004};
    // An empty optional is unequal to any value, so text that fails to parse also fails here. The
    // values include the smallest subnormal, where few significant digits are left.
    for (double value : doubles) EXPECT_EQ(engine::parseDouble(toString(value, "R")), value) << toString(value, "R");
    const float floats[] = {0.1f, 1.0f / 3, 16777216.0f, 1e-45f, 3.4028235e38f, 1.0000001f};
    for (float value : floats) EXPECT_EQ(engine::parseFloat(toString(value, "R")), value) << toString(value, "R");
}

// Case and surrounding white space are ignored, but the whole word must match. An empty optional
// differs from one holding false, so the checks tell "not a bool" from "False".
TEST(FormatTest, ParseBool) {
    EXPECT_EQ(engine::parseBool("true"), true);
    EXPECT_EQ(engine::parseBool("TRUE"), true);
    EXPECT_EQ(engine::parseBool(" False\t"), false);
    EXPECT_EQ(engine::parseBool("yes"), std::nullopt);
    EXPECT_EQ(engine::parseBool("1"), std::nullopt);
    EXPECT_EQ(engine::parseBool("truee"), std::nullopt);
    EXPECT_EQ(engine::parseBool(""), std::nullopt);
}

// C functions such as printf and strtod follow the process locale. Under a comma-decimal one, any
// conversion relying on them would write "0,1" or stop reading "1.5" at the point.
TEST(FormatTest, ProcessLocaleChangesNothing) {
    const char* chosen = std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Systems spell the encoding part of the name differently. A failed setlocale() returns null
    // and leaves the locale as it was, so skipping needs no cleanup.
    if (chosen == nullptr) chosen = std::setlocale(LC_ALL, "de_DE.utf8");
    if (chosen == nullptr) GTEST_SKIP() << "no de_DE locale here; run scripts/deps.sh as root to install it";
    struct RestoreC {
        // Also runs when the ASSERT below returns early, so later tests don't inherit the German
        // locale.
        ~RestoreC() { std::setlocale(LC_ALL, "C"); }
    } restore;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");  // the locale really is comma-decimal

    EXPECT_EQ(toString(0.1), "0.1");
    EXPECT_EQ(toString(1.5f), "1.5");
    EXPECT_EQ(toString(1234567.891, "N2"), "1,234,567.89");
    EXPECT_EQ(toString(2.675, "F2"), "2.67");
    EXPECT_EQ(toString(1234.5, "0.00E+00"), "1.23E+03");
    EXPECT_EQ(format("{0:0.##} {1} {2:P1}", 3.14159, 2.5f, 0.125), "3.14 2.5 12.5 %");
    EXPECT_EQ(engine::parseDouble("1.5"), 1.5);
    EXPECT_EQ(engine::parseDouble("1,5"), std::nullopt);
    EXPECT_EQ(engine::parseFloat("2.25"), 2.25f);
    EXPECT_EQ(engine::parseInt("1234"), 1234);
    EXPECT_EQ(engine::DateTime(2024, 3, 9, 7, 5, 0).toString(), "03/09/2024 07:05:00");
    // A fraction of a second is written with seven digits, one per tick place.
    EXPECT_EQ(engine::TimeSpan::fromSeconds(1.5).toString(), "00:00:01.5000000");
}
