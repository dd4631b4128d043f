/*
 * Turns amounts into money texts, parses texts into numbers and edits small strings, keeping no
 * state between calls. Parsers differ in how they fail: toInt falls back to 0, while the others
 * end in notANumber, which throws. The two that accept shortened amounts pass the text through
 * objExtend::clearDot before parsing. Both money forms share convertMoneyAndAddDot, which the
 * short form uses for small and negative amounts.
 */
#include "framework/StringUtils.h"

#include <charconv>

#include "engine/core/Error.h"
#include "framework/objExtend.h"

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Being noreturn lets the parsers end with this call instead of a return value. The message names
// the method and quotes the text as the caller gave it.
[[noreturn]] void notANumber(const char* what, std::string_view text) {
    throw engine::FormatError(std::string("StringUtils.") + what + ": " + quoted(text) + " is not a valid number");
}

// The result is a view into the same characters, so it must not outlive the caller's text; a text
// of blanks only gives an empty view.
std::string_view trimmed(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// A result of 0 can mean "0" or a text that failed to parse; callers that must tell them apart
// need convertToInt.
int StringUtils::toInt(std::string_view text) { return engine::parseInt(text).value_or(0); }

std::string StringUtils::convertMoneyAndAddDot(std::int64_t value) {
    // The unsigned magnitude, so that the most negative value has digits too.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three: for "1234567" that
        // is at i = 1 (6 left) and i = 4 (3 left). The i > 0 test keeps "123" from starting with a
        // dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

std::string StringUtils::addDotMoney(std::int64_t value) { return convertMoneyAndAddDot(value); }

std::string StringUtils::convertMoneyAndAddText(std::int64_t value) {
    // Negative values leave here, so the cast to unsigned below only sees positive ones.
    if (value < 10000) return convertMoneyAndAddDot(value);
    std::uint64_t quotient = static_cast<std::uint64_t>(value);
    std::uint64_t remainder = 0;
    int divisions = 0;
    std::uint64_t before = 0;
    // The test looks at the value before the division, so 1234567 goes round twice: first to 1234
    // remainder 567, then to 1 remainder 234. Two divisions give k = 1, hence "M", and 234 / 10
    // gives the "23" of "1.23M".
    do {
        before = quotient;
        remainder = quotient % 1000;
        quotient /= 1000;
        ++divisions;
    } while (before > 999999);
    const int k = divisions - 1;
    // Must come before the suffix lookup, since "KMB" has letters for k = 0 to 2 only.
    if (k >= 3) return std::to_string(value);
    std::string out = std::to_string(quotient);
    if (remainder >= 10) {
        const std::uint64_t hundredths = remainder / 10;
        out += '.';
        // Pads to two digits: a remainder of 50 gives 5 hundredths, which must read ".05" and not
        // ".5".
        if (hundredths < 10) out += '0';
        out += std::to_string(hundredths);
    }
    out += "KMB"[k];
    return out;
}

std::string StringUtils::clearWhiteSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

double StringUtils::toDouble(std::string_view text) {
    if (auto v = engine::parseDouble(text)) return *v;
    notANumber("toDouble", text);
}

float StringUtils::toFloat(std::string_view text) {
    if (auto v = engine::parseFloat(text)) return *v;
    notANumber("toFloat", text);
}

std::int64_t StringUtils::toLong(std::string_view text) {
    if (auto v = engine::parseLong(text)) return *v;
    notANumber("toLong", text);
}

std::uint64_t StringUtils::toULong(std::string_view text) {
    std::string_view t = trimmed(text);
    // from_chars takes no plus sign, so one is removed by hand; a minus sign is left in and makes
    // the unsigned parse fail.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check rejects texts with a valid start only, such as "12a"; the error code also
    // covers values beyond 64 bits.
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) notANumber("toULong", text);
    return value;
}

BigInteger StringUtils::toBigInt(std::string_view text) {
    if (auto v = BigInteger::parse(objExtend::clearDot(text))) return *v;
    notANumber("toBigInt", text);
}

int StringUtils::convertToInt(std::string_view text) {
    if (auto v = engine::parseInt(text)) return *v;
    notANumber("convertToInt", text);
}

std::int64_t StringUtils::convertToLong(std::string_view text) {
    if (auto v = engine::parseLong(text)) return *v;
    notANumber("convertToLong", text);
}

int StringUtils::convertStringDotToInt(std::string_view text) {
    const std::string digits = objExtend::clearDot(text);
    if (auto v = engine::parseInt(digits)) return *v;
    notANumber("convertStringDotToInt", text);
}

std::string StringUtils::insertWhiteSpaceEvery(std::string_view text, int n) {
    if (n < 1) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / static_cast<size_t>(n));
    int inGroup = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; they neither count nor allow a space
        // before them, so no character is split.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // The space is written only when a further character arrives, so "abcd" with n = 2 gives
        // "ab cd" with nothing after it.
        if (startsCharacter && inGroup == n) {
            out += ' ';
            inGroup = 0;
        }
        if (startsCharacter) ++inGroup;
        out += text[i];
    }
    return out;
}

bool StringUtils::isHaveWhiteSpace(std::string_view text) { return text.find(' ') != std::string_view::npos; }

bool StringUtils::startWithNumberic(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

std::string StringUtils::FormartString1(std::string_view format, int value) { return FormartString(format, value); }

std::string StringUtils::ReplaceTag(std::string_view text, std::string_view oldText, std::string_view newText) {
    std::string out(text);
    if (oldText.empty()) return out;
    // The search resumes after the inserted text, so replacing "a" by "aa" ends instead of
    // matching its own output.
    for (size_t at = out.find(oldText); at != std::string::npos; at = out.find(oldText, at + newText.size()))
        out.replace(at, oldText.size(), newText);
    return out;
}
