#pragma once
// Number texts for currencies, prices and rewards, and small text helpers. Every
// conversion is locale-independent: "." is the decimal point whatever the device uses.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "framework/BigInteger.h"

class StringUtils {
public:
    // The text as a 32-bit integer; 0 when it does not parse (surrounding spaces and one
    // leading sign allowed).
    static int toInt(std::string_view text);

    // Dot grouping: "." between groups of three digits once there are four or more digits;
    // the sign stays in front. 1234567 -> "1.234.567", -1234 -> "-1.234". Serves the int and
    // the 64-bit forms alike.
    static std::string convertMoneyAndAddDot(std::int64_t value);
    static std::string addDotMoney(std::int64_t value);

    // Short money text: below 10000 (negatives included) the dot grouping; up to 10^12 the
    // quotient, ".dd" (the remainder's first two digits, truncated, shown only when the
    // remainder is at least 10) and "K", "M" or "B"; from 10^12 on the plain digits.
    // 10000 -> "10K", 10050 -> "10.05K", 1234567 -> "1.23M", 2500000000 -> "2.50B".
    static std::string convertMoneyAndAddText(std::int64_t value);

    // The text without any " ".
    static std::string clearWhiteSpace(std::string_view text);

    // Its decimal digits, "-" in front of negatives.
    static std::string toString(const BigInteger& value) { return value.toString(); }

    // Strict parsing: a text that does not parse, or does not fit, throws FormatError.
    // Surrounding spaces and one leading sign are allowed ("+" only for toULong); group
    // separators are not.
    static double toDouble(std::string_view text);
    static float toFloat(std::string_view text);
    static std::int64_t toLong(std::string_view text);
    static std::uint64_t toULong(std::string_view text);
    static int convertToInt(std::string_view text);
    static std::int64_t convertToLong(std::string_view text);
    // objExtend::clearDot first ("1.5K" -> 1500), then strict 32-bit parsing.
    static int convertStringDotToInt(std::string_view text);
    // objExtend::clearDot first, then a whole number of any size ("2aa" -> 2 and 15 zeros).
    static BigInteger toBigInt(std::string_view text);

    // A space after every n characters, none at the end; n below 1 leaves the text as it is.
    // Characters are UTF-8 code points.
    static std::string insertWhiteSpaceEvery(std::string_view text, int n);
    static bool isHaveWhiteSpace(std::string_view text);
    // True when the first character is a decimal digit; false for an empty text.
    static bool startWithNumberic(std::string_view text);

    // Composite formatting ("{0}", "{1:N0}") in the invariant culture.
    template <class... Args>
    static std::string FormartString(std::string_view format, const Args&... args) {
        return engine::format(engine::NumberCulture::invariant(), format, args...);
    }
    static std::string FormartString1(std::string_view format, int value);

    // Every occurrence of oldText replaced by newText; an empty oldText changes nothing.
    static std::string ReplaceTag(std::string_view text, std::string_view oldText, std::string_view newText);
};
