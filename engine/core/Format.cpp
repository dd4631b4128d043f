/*
 * Turns numbers into text and text into numbers, and fills patterns such as "{0,8:F2}".
 * formatComposite parses the pattern and passes arguments to renderArg, which leads numeric ones
 * to formatFloating or formatInteger. There standardFormat tells letter formats from custom ones,
 * and most paths turn the value into a decimal Number for the append functions or formatCustom to
 * write. The append functions cut or pad but do not round, so roundNumber has to run before them.
 * Bad formats and patterns throw FormatError, while the parse functions answer malformed text with
 * nullopt and take '.' as the point whatever the culture.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// standardFormat lets its running precision stop at one above this, so a longer run of digits is
// still seen as too large without overflowing the int.
constexpr int maxPrecision = 999;
// Up to this many significant digits the plain text of a double (float) stays out of exponent form.
constexpr int doublePlainDigits = 15;
// Under plain G the float 12345678 is rounded to seven digits but keeps scale 8, which is above
// this limit, so it reads "1.234568E+07".
constexpr int floatPlainDigits = 7;
// Custom formats first cut a float (double) to this many significant digits, so designer
// patterns such as "0.00" round what the value shows, not its binary tail (1.005 -> "1.01").
constexpr int floatCustomDigits = 7;
constexpr int doubleCustomDigits = 15;

// A decimal value 0.DIGITS x 10^scale. Digits carry no leading or trailing zeros; no digits is zero.
struct Number {
    // 123.45 is "12345" with scale 3 and 0.00123 is "123" with scale -2. Whole numbers lose their
    // final zeros too: 1500 is "15" with scale 4.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Dropping a leading zero shifts the first digit, so the scale falls by one for each; trailing
// zeros carry no value and leave the scale alone. "00123" with scale 2 becomes "123" with scale 0,
// still 0.123. A text of zeros becomes the single form of zero, no digits and scale 0.
void trimZeros(Number& number) {
    const size_t leading = number.digits.find_first_not_of('0');
    if (leading == std::string::npos) {
        number.digits.clear();
        number.scale = 0;
        return;
    }
    number.digits.erase(0, leading);
    number.scale -= static_cast<int>(leading);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

Number integerNumber(unsigned long long magnitude, bool negative) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    Number number;
    number.digits.assign(buffer.data(), result.ptr);
    // The scale is taken before trimming: 1500 gets 4 from its four digits and keeps it when
    // trimZeros cuts them to "15".
    number.scale = static_cast<int>(number.digits.size());
    number.negative = negative;
    trimZeros(number);
    return number;
}

// Every digit of the binary value: a double with k fraction bits has exactly k decimals.
Number exactNumber(double value) {
    Number number;
    // signbit also catches negative zero, which a comparison with 0 would miss; G and R print it
    // as "-0".
    number.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return number;
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    // frexp gives magnitude < 2^exponent, so the last of the 53 significand bits is worth
    // 2^(exponent - 53) and needs at most 53 - exponent decimals. For 1.0 the exponent is 1 and 52
    // decimals are written; trimZeros removes the surplus. Large values clamp to 0 decimals, and
    // 1074 is enough for the smallest subnormal.
    const int decimals = std::clamp(std::numeric_limits<double>::digits - exponent, 0, 1074);
    // The longest text is "0." with 1074 decimals; the largest doubles have 309 integer digits and
    // no decimals.
    std::array<char, 1500> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, decimals);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    number.digits.assign(whole);
    // For 0.001 the whole part is "0", so the scale starts at 1 with digits "0001..."; trimZeros
    // drops three zeros and arrives at scale -2.
    number.scale = static_cast<int>(whole.size());
    if (point != std::string_view::npos) number.digits.append(text.substr(point + 1));
    trimZeros(number);
    return number;
}

// The shortest digits that read back to the same value in T's own precision.
template <class T>
Number shortestNumber(T value) {
    Number number;
    number.negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    if (magnitude == 0) return number;
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') number.digits += c;
    }
    const char* exponentText = text.data() + e + 1;
    // from_chars does not accept a leading '+', which to_chars writes for exponents that are not
    // negative.
    if (*exponentText == '+') ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, result.ptr, exponent);
    // The text has one digit before the point and a Number has none, hence the extra one: 1500
    // prints as "1.5e+03" and becomes "15" with scale 4.
    number.scale = exponent + 1;
    trimZeros(number);
    return number;
}

// Keeps `position` digits counted from the first one, rounding half away from zero. Rounding
// everything away leaves zero (no digits, scale 0), keeping the sign flag.
void roundNumber(Number& number, int position) {
    std::string& digits = number.digits;
    const int size = static_cast<int>(digits.size());
    // A negative position clamps to 0 and no longer equals kept, so the value is dropped without
    // rounding up: it is below a tenth of the last kept place. Position 0 can still round up: 0.5
    // to no decimals has scale 0 and first digit 5, giving "1" with scale 1. A position past the
    // end changes nothing.
    int kept = std::clamp(position, 0, size);
    if (kept == position && kept < size && digits[static_cast<size_t>(kept)] >= '5') {
        while (kept > 0 && digits[static_cast<size_t>(kept - 1)] == '9') --kept;
        // Nines before the cut would become zeros under the carry, so they are dropped instead of
        // stored. 9.96 to one decimal is "996" with scale 1 and position 2; both nines go, and the
        // other branch makes it "1" with scale 2, which is 10.
        if (kept > 0) {
            ++digits[static_cast<size_t>(kept - 1)];
        } else {
            ++number.scale;
            digits[0] = '1';
            kept = 1;
        }
    } else {
        while (kept > 0 && digits[static_cast<size_t>(kept - 1)] == '0') --kept;
    }
    // Zero must have scale 0, or appendFixed would write a run of integer zeros for it.
    if (kept == 0) number.scale = 0;
    digits.resize(static_cast<size_t>(kept));
}

// Pads the exponent with zeros to minDigits: 5 with three digits and positiveSign gives "E+005".
// Without positiveSign only negative exponents show a sign.
void appendExponent(std::string& out, int exponent, char letter, int minDigits, bool positiveSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (positiveSign) {
        out += '+';
    }
    const std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

void appendGrouped(std::string& out, std::string_view whole, const std::string& separator) {
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before a digit when the count of digits left is a multiple of three,
        // except at the start: "1234567" gets one with six left and one with three left.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
        out += whole[i];
    }
}

// Integer part (grouped or not), then exactly `decimals` decimals.
void appendFixed(std::string& out, const Number& number, int decimals, bool grouped, const NumberCulture& culture) {
    const std::string& digits = number.digits;
    size_t next = 0;
    // Reading past the end yields '0', which restores the zeros trimZeros cut: "15" with scale 4
    // comes out as 1500.
    auto nextDigit = [&] { return next < digits.size() ? digits[next++] : '0'; };
    int position = number.scale;
    if (position > 0) {
        std::string whole;
        for (int i = 0; i < position; ++i) whole += nextDigit();
        if (grouped) appendGrouped(out, whole, culture.groupSeparator);
        else out += whole;
    } else {
        out += '0';
    }
    if (decimals <= 0) return;
    out += culture.decimalSeparator;
    // A negative scale stands for zeros between the point and the first digit. 0.00123 with four
    // decimals arrives rounded to "12" with scale -2: two zeros are written, two decimals remain,
    // and the result is 0.0012.
    if (position < 0) {
        const int zeros = std::min(-position, decimals);
        out.append(static_cast<size_t>(zeros), '0');
        decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out += nextDigit();
}

// `count` significant digits, then the exponent ("E" format).
void appendScientific(std::string& out, const Number& number, int count, char letter, const NumberCulture& culture) {
    const std::string& digits = number.digits;
    size_t next = 0;
    auto nextDigit = [&] { return next < digits.size() ? digits[next++] : '0'; };
    out += nextDigit();
    // count includes the digit before the point, so 1 means no decimals and no separator.
    if (count != 1) out += culture.decimalSeparator;
    while (--count > 0) out += nextDigit();
    // With one digit before the point the exponent is scale - 1: 1500 under "E2" reads
    // "1.50E+003". Zero has scale 0 and would show -1, so it is set to 0.
    appendExponent(out, digits.empty() ? 0 : number.scale - 1, letter, 3, true);
}

// The digits as they are, in exponent form when the scale leaves [-3, maxDigits] ("G" format).
void appendGeneral(std::string& out, const Number& number, int maxDigits, char letter, const NumberCulture& culture) {
    const std::string& digits = number.digits;
    size_t next = 0;
    int position = number.scale;
    // 0.0001234 has scale -3 and stays plain, while 0.00001234 has scale -4 and reads "1.234E-05".
    // Setting position to 1 makes the code below write a single digit before the point.
    const bool scientific = position > maxDigits || position < -3;
    if (scientific) position = 1;
    if (position > 0) {
        do {
            out += next < digits.size() ? digits[next++] : '0';
        } while (--position > 0);
    } else {
        out += '0';
    }
    // A whole number such as 1500 has used up its digits in the loop above and gets no point.
    if (next < digits.size() || position < 0) {
        out += culture.decimalSeparator;
        for (; position < 0; ++position) out += '0';
        out.append(digits, next);
    }
    if (scientific) appendExponent(out, number.scale - 1, letter, 2, true);
}

void appendSign(std::string& out, const Number& number) {
    // A value rounded away has no digits left, so -0.001 under "F2" prints "0.00" without a minus.
    // That holds only if the caller rounds first.
    if (number.negative && !number.digits.empty()) out += '-';
}

// Covers ASCII letters without asking the C locale; other bytes pass unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Being noreturn, this lets formatInteger end its default case without returning a value.
[[noreturn]] void badFormat(std::string_view format, std::string_view why) {
    throw FormatError("format \"" + std::string(format) + "\": " + std::string(why));
}

struct StandardFormat {
    char letter = 'G';
    int precision = -1;  // -1 when absent
};

// A letter followed only by digits is a standard format; anything else is custom.
std::optional<StandardFormat> standardFormat(std::string_view format) {
    if (format.empty()) return StandardFormat{};
    const char letter = format[0];
    // "0.00" and "#,##0" turn custom here by their first character, "F2x" only at its last one.
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    StandardFormat result{letter, -1};
    if (format.size() == 1) return result;
    int precision = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (!isDigit(format[i])) return std::nullopt;
        precision = std::min(precision * 10 + (format[i] - '0'), maxPrecision + 1);
    }
    // Tested after the whole format has been read, so a letter, a long digit run and then another
    // character still counts as custom instead of throwing.
    if (precision > maxPrecision) badFormat(format, "precision above 999");
    result.precision = precision;
    return result;
}

// F, N, P and E, shared by integers and floating values.
std::string formatFixedFamily(Number number, StandardFormat standard, const NumberCulture& culture) {
    std::string out;
    // There is no default case because both callers let only F, N, P and E through.
    switch (upper(standard.letter)) {
    case 'F':
    case 'N': {
        const int decimals = standard.precision < 0 ? 2 : standard.precision;
        // roundNumber counts from the first digit, so the integer places are added: 3.14159 under
        // "F2" has scale 1 and keeps 3 digits, "314".
        roundNumber(number, number.scale + decimals);
        appendSign(out, number);
        appendFixed(out, number, decimals, upper(standard.letter) == 'N', culture);
        break;
    }
    case 'P': {
        const int decimals = standard.precision < 0 ? 2 : standard.precision;
        // Two more places multiply by 100: 0.1234 goes from scale 0 to 2 and reads "12.34 %". Zero
        // is left out because with scale 2 it would print "00.00".
        if (!number.digits.empty()) number.scale += 2;
        roundNumber(number, number.scale + decimals);
        appendSign(out, number);
        appendFixed(out, number, decimals, true, culture);
        out += " %";
        break;
    }
    case 'E': {
        const int count = (standard.precision < 0 ? 6 : standard.precision) + 1;
        roundNumber(number, count);
        appendSign(out, number);
        appendScientific(out, number, count, standard.letter == 'e' ? 'e' : 'E', culture);
        break;
    }
    }
    return out;
}

// Start of section `section` (0, 1 or 2) of a custom format, or 0 when it is missing or empty.
size_t findSection(std::string_view format, int section) {
    if (section == 0) return 0;
    // Quoted and escaped characters are skipped, so a ';' among them does not split. In
    // "0.0;(0.0);zero" section 1 starts at 4 and section 2 at 10. Returning 0 makes the first
    // section stand in.
    size_t at = 0;
    while (at < format.size()) {
        const char c = format[at++];
        if (c == '\'' || c == '"') {
            while (at < format.size() && format[at++] != c) {
            }
        } else if (c == '\\') {
            if (at < format.size()) ++at;
        } else if (c == ';') {
            if (--section != 0) continue;
            if (at < format.size() && format[at] != ';') return at;
            return 0;
        }
    }
    return 0;
}

bool isPerMille(std::string_view format, size_t at) {
    // A rest shorter than three bytes simply compares unequal. The position must lie within the
    // format, or substr throws; callers pass the byte they have just read.
    return format.substr(at, 3) == "\xE2\x80\xB0";  // U+2030 in UTF-8
}

// Makes two passes over one section: the first counts placeholders and rounds the number to them,
// the second writes digits and literals. Zero asks for section 2, a negative value for section 1.
// For "#,##0.0#" the count gives digitCount 6, decimalPos 4, firstDigit 3 and lastDigit 5.
std::string formatCustom(Number number, std::string_view format, const NumberCulture& culture) {
    size_t section = findSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    int digitCount = 0;
    int decimalPos = 0;
    int firstDigit = 0;
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    const std::string_view perMille = "\xE2\x80\xB0";

    // Scan the section for placeholders, scaling and exponent, then round to what it shows.
    while (true) {
        // The counters are reset here because the loop runs again when rounding moves the value to
        // another section.
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        size_t at = section;
        while (at < format.size() && format[at] != ';') {
            const char c = format[at++];
            switch (c) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma counts after the first placeholder and before the point. Commas with no
                // placeholder between them add up in thousandCount; one at a new place shows that
                // the earlier comma stood between digits, which turns grouping on.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (at < format.size() && format[at++] != c) {
                }
                break;
            case '\\':
                if (at < format.size()) ++at;
                break;
            case 'E':
            case 'e':
                // Without a zero after the letter or its sign, the E is plain text. The zeros are
                // consumed here so that they do not count as digit placeholders.
                if ((at < format.size() && format[at] == '0') ||
                    (at + 1 < format.size() && (format[at] == '+' || format[at] == '-') && format[at + 1] == '0')) {
                    while (++at < format.size() && format[at] == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                // at is already past the first byte of the sign, so two more bytes are skipped.
                if (isPerMille(format, at - 1)) {
                    scaleAdjust += 3;
                    at += 2;
                }
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point divide by 1000 each. "0,," has thousandPos and
            // decimalPos both 1 and thousandCount 2, so the scale falls by 6 and 1234567 shows as
            // 1. "#,##0" has 1 against 4 and groups instead.
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }

        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // The plain form keeps the integer digits plus one for each placeholder after the
            // point; the exponent form takes all placeholders as significant digits.
            roundNumber(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            // A value can turn into zero here. -0.001 under "0.00;(0.00)" starts in section 1,
            // rounds away and, with no third section, is shown by the first as "0.00". The second
            // pass sees no digits, so it neither scales nor rounds again and the loop ends.
            if (number.digits.empty()) {
                const size_t zeroSection = findSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        }
        break;
    }

    // Both change from placeholder indexes to places around the point: firstDigit becomes the
    // number of integer places that must show, lastDigit minus the number of decimals that must
    // show. "#,##0.0#" gives 1 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = 0;  // position of the next placeholder relative to the decimal point
    int adjust = 0;  // integer digits beyond the placeholders (> 0) or placeholders beyond the digits (< 0)
    if (scientific) {
        // In exponent form the digits fill the placeholders from the first one on, so adjust stays
        // 0.
        digPos = decimalPos;
    } else {
        // Under "#,##0", 1234567 has scale 7 against decimalPos 4, giving digPos 7 and adjust 3;
        // 12 gives digPos 4 and adjust -2.
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Digit positions, counted from the decimal point, that get a group separator after them.
    std::vector<int> separatorAt;
    if (thousandSeps && !culture.groupSeparator.empty()) {
        const int totalDigits = digPos + std::min(adjust, 0);
        // Forced zeros are grouped like real digits: 5 under "0,000" needs four places and reads
        // "0,005". For 1234567 the list becomes 3 and 6.
        const int wanted = std::max(firstDigit, totalDigits);
        for (int group = 3; wanted > group; group += 3) separatorAt.push_back(group);
    }
    int separatorIndex = static_cast<int>(separatorAt.size()) - 1;
    std::string out;
    // Must run after a digit is written and before digPos drops. The list is used from its end, so
    // in 1234567 a separator follows the digits at places 7 and 4.
    auto groupAfter = [&] {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorAt[static_cast<size_t>(separatorIndex)] + 1) {
            out += culture.groupSeparator;
            --separatorIndex;
        }
    };

    // The negative section shows its own sign; a value shown as zero shows none.
    if (number.negative && section == 0 && !number.digits.empty()) out += '-';

    const std::string& digits = number.digits;
    size_t next = 0;
    bool decimalWritten = false;
    size_t at = section;
    while (at < format.size() && format[at] != ';') {
        const char c = format[at++];
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // More integer digits than placeholders: they all go before the first one.
            for (; adjust > 0; --adjust, --digPos) {
                // 1234 under "0" has adjust 3: three digits are written here and the placeholder
                // itself writes the fourth.
                out += next < digits.size() ? digits[next++] : '0';
                groupAfter();
            }
        }
        switch (c) {
        case '#':
        case '0': {
            char shown = 0;
            // The value has no digit for this place yet. 5 under "000" reads "005", under "##0"
            // just "5". Zeros after the point come this way too: 0.05 under "0.00" starts with
            // adjust -2, which covers the zeros on both sides of the point before the 5.
            if (adjust < 0) {
                ++adjust;
                shown = digPos <= firstDigit ? '0' : 0;
            } else {
                // After the last digit, zeros go on down to lastDigit: 1.5 under "0.00##" has
                // lastDigit -2 and reads "1.50". A char of value 0 means that nothing is written.
                shown = next < digits.size() ? digits[next++] : digPos > lastDigit ? '0' : 0;
            }
            if (shown != 0) {
                out += shown;
                groupAfter();
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point needs a forced decimal or a remaining digit after it: 5 reads "5" under
            // "0.##" and "5.0" under "0.0#".
            if (lastDigit < 0 || (decimalPos < digitCount && next < digits.size())) {
                out += culture.decimalSeparator;
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (at < format.size() && format[at] != c) out += format[at++];
            if (at < format.size()) ++at;
            break;
        case '\\':
            if (at < format.size()) out += format[at++];
            break;
        case 'E':
        case 'e': {
            if (!scientific) {
                out += c;
                if (at < format.size() && (format[at] == '+' || format[at] == '-')) out += format[at++];
                while (at < format.size() && format[at] == '0') out += format[at++];
                break;
            }
            bool positiveSign = false;
            // The number of zeros becomes the least number of exponent digits, up to 10.
            int zeros = 0;
            if (at < format.size() && format[at] == '0') {
                ++zeros;
            } else if (at + 1 < format.size() && format[at] == '+' && format[at + 1] == '0') {
                positiveSign = true;
            } else if (!(at + 1 < format.size() && format[at] == '-' && format[at + 1] == '0')) {
                out += c;
                break;
            }
            while (++at < format.size() && format[at] == '0') ++zeros;
            // decimalPos digits stand before the point, so the exponent is the scale less that
            // many: 1234.5 under "0.00E+00" has 4 - 1 = 3 and reads "1.23E+03".
            appendExponent(out, digits.empty() ? 0 : number.scale - decimalPos, c, std::min(zeros, 10),
                           positiveSign);
            // A later E in the same section is then copied as text.
            scientific = false;
            break;
        }
        default:
            if (isPerMille(format, at - 1)) {
                out += perMille;
                at += 2;
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

std::string nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

template <class T>
std::string formatFloating(T value, std::string_view format, const NumberCulture& culture) {
    const std::optional<StandardFormat> standard = standardFormat(format);
    // Tested before the finite check, so a wrong letter such as D or X throws for NaN and
    // infinities as well.
    if (standard && std::string_view("FNPEGR").find(upper(standard->letter)) == std::string_view::npos) {
        badFormat(format, "not a format for floating values");
    }
    if (!std::isfinite(value)) return nonFinite(value);
    constexpr bool single = std::is_same_v<T, float>;

    if (!standard) {
        Number number = exactNumber(value);
        roundNumber(number, single ? floatCustomDigits : doubleCustomDigits);
        return formatCustom(std::move(number), format, culture);
    }
    const char letter = upper(standard->letter);
    const int plainDigits = single ? floatPlainDigits : doublePlainDigits;
    if (letter == 'R') {
        const Number number = shortestNumber(value);
        std::string out = number.negative ? "-" : "";
        // The limit grows with the digits: 1234567890123456 has 16 and stays plain, while 10^15
        // has one digit but scale 16 and reads "1E+15".
        appendGeneral(out, number, std::max(static_cast<int>(number.digits.size()), plainDigits), 'E', culture);
        return out;
    }
    // Covers a missing precision as well as "G0".
    if (letter == 'G' && standard->precision <= 0) {
        // Texts for people: 15 (7) significant digits, so 0.1 * 3 reads "0.3", not its binary tail.
        Number number = exactNumber(value);
        roundNumber(number, plainDigits);
        std::string out = number.negative ? "-" : "";
        appendGeneral(out, number, plainDigits, standard->letter == 'g' ? 'e' : 'E', culture);
        return out;
    }
    if (letter == 'G') {
        Number number = exactNumber(value);
        roundNumber(number, standard->precision);
        std::string out = number.negative ? "-" : "";
        appendGeneral(out, number, standard->precision, standard->letter == 'g' ? 'e' : 'E', culture);
        return out;
    }
    // These formats round the exact binary value, unlike custom ones: 1.005 is held as 1.00499...,
    // so "F2" gives "1.00" where "0.00" gives "1.01".
    return formatFixedFamily(exactNumber(value), *standard, culture);
}

// magnitude and bits are two views of one value: the decimal formats use magnitude with negative,
// X uses bits. A four-byte -1 has magnitude 1 and bits 0xFFFFFFFF.
std::string formatInteger(unsigned long long magnitude, bool negative, unsigned long long bits,
                          std::string_view format, const NumberCulture& culture) {
    const std::optional<StandardFormat> standard = standardFormat(format);
    if (!standard) return formatCustom(integerNumber(magnitude, negative), format, culture);
    switch (upper(standard->letter)) {
    case 'G': {
        if (standard->precision <= 0) {
            std::string out = negative ? "-" : "";
            return out + std::to_string(magnitude);
        }
        Number number = integerNumber(magnitude, negative);
        // 1234 under "G2" becomes "12" but keeps scale 4, which is above 2, so it reads "1.2E+03".
        roundNumber(number, standard->precision);
        std::string out = negative ? "-" : "";
        appendGeneral(out, number, standard->precision, standard->letter == 'g' ? 'e' : 'E', culture);
        return out;
    }
    case 'D': {
        std::string out = negative ? "-" : "";
        const std::string digits = std::to_string(magnitude);
        // The precision counts digits and not the minus: -5 under "D3" reads "-005".
        if (static_cast<int>(digits.size()) < standard->precision) {
            out.append(static_cast<size_t>(standard->precision) - digits.size(), '0');
        }
        return out + digits;
    }
    case 'X': {
        std::array<char, 20> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
        std::string digits(buffer.data(), result.ptr);
        // to_chars writes hexadecimal letters in lower case, which already suits 'x'.
        if (standard->letter == 'X') std::transform(digits.begin(), digits.end(), digits.begin(), upper);
        std::string out;
        if (static_cast<int>(digits.size()) < standard->precision) {
            out.append(static_cast<size_t>(standard->precision) - digits.size(), '0');
        }
        return out + digits;
    }
    case 'F':
    case 'N':
    case 'P':
    case 'E':
        return formatFixedFamily(integerNumber(magnitude, negative), *standard, culture);
    default:
        badFormat(format, "not a format for integers");
    }
}

bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result points into the caller's text, so it lives no longer than that text.
std::string_view trimWhite(std::string_view text) {
    while (!text.empty() && isWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWhite(text.back())) text.remove_suffix(1);
    return text;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

template <class T>
std::optional<T> parseIntegral(std::string_view text) {
    text = trimWhite(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // all_of is true for an empty range, so a lone sign or blank text needs its own test. A second
    // sign, inner blanks and group separators fail the digit test.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    constexpr auto max = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (!negative) {
        if (magnitude > max) return std::nullopt;
        return static_cast<T>(magnitude);
    }
    if (magnitude > max + 1) return std::nullopt;
    // The lowest value has a magnitude one above max, 2147483648 for a 32-bit int, and so cannot
    // be made by negating a positive T.
    if (magnitude == max + 1) return std::numeric_limits<T>::min();
    return static_cast<T>(-static_cast<T>(magnitude));
}

template <class T>
std::optional<T> parseFloating(std::string_view text) {
    text = trimWhite(text);
    // NaN is tested before the sign is taken off and Infinity after it, so "-Infinity" is accepted
    // and "-NaN" is not.
    if (equalsIgnoreCase(text, "NaN")) return std::numeric_limits<T>::quiet_NaN();
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (equalsIgnoreCase(text, "Infinity")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    // Check the shape ourselves: from_chars would also take "inf", "nan" and hexadecimal forms.
    size_t at = 0;
    int mantissaDigits = 0;
    int leadingScale = 0;  // decimal exponent of the first non-zero digit, plus one
    bool seenNonZero = false;
    bool seenPoint = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (isDigit(c)) {
            ++mantissaDigits;
            if (c != '0' && !seenNonZero) seenNonZero = true;
            // Places before the point count up from the first non-zero digit and zeros right after
            // the point count down: "123.4" gives 3 and "0.001" gives -2.
            if (seenNonZero && !seenPoint) ++leadingScale;
            if (!seenNonZero && seenPoint) --leadingScale;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
        const size_t exponentStart = at;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            // The cap keeps a long exponent from overflowing. This number only helps to tell too
            // large from too small; from_chars reads the exponent again from the text.
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1'000'000'000LL);
        }
        if (at == exponentStart) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (at != text.size()) return std::nullopt;

    T value{};
    // from_chars takes no leading '+', so it gets the text without its sign. Out of range it
    // leaves value as it was, and the result is chosen by size: "1e400" gives 1 + 400 and reads as
    // infinity, "1e-400" gives 1 - 400 and reads as zero.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity and too small as zero, as the runtime does.
        value = leadingScale + exponent > 0 ? std::numeric_limits<T>::infinity() : T{0};
    } else if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

[[noreturn]] void badPattern(std::string_view pattern, std::string_view why) {
    throw FormatError("format pattern \"" + std::string(pattern) + "\": " + std::string(why));
}

size_t codePoints(std::string_view text) {
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so a two-byte letter
    // takes one column of an alignment.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Bool, char and text arguments ignore the item's format. An object gets the format through its
// render callback, but not the culture.
std::string renderArg(const detail::FormatArg& arg, std::string_view format, const NumberCulture& culture) {
    using Kind = detail::FormatArg::Kind;
    switch (arg.kind) {
    case Kind::Signed:
        return detail::formatSigned(arg.signedValue, arg.bytes, format, culture);
    case Kind::Unsigned:
        return detail::formatUnsigned(arg.unsignedValue, arg.bytes, format, culture);
    case Kind::Float:
        return formatFloating(arg.floatValue, format, culture);
    case Kind::Double:
        return formatFloating(arg.doubleValue, format, culture);
    case Kind::Bool:
        return toString(arg.boolValue);
    case Kind::Char:
        return std::string(1, arg.charValue);
    case Kind::Text:
        return std::string(arg.text);
    case Kind::Object:
        return arg.render(arg.object, format);
    }
    return {};
}

}  // namespace

NumberCulture& NumberCulture::current() {
    // Built on the first call and then shared: a change made through the returned reference shows
    // in later calls that use this object.
    static NumberCulture culture;
    return culture;
}

namespace detail {

std::string formatSigned(long long value, size_t bytes, std::string_view format, const NumberCulture& culture) {
    const auto bits = static_cast<unsigned long long>(value);
    // Shifting a 64-bit value by 64 is undefined, so eight-byte values take the full mask
    // directly. Four bytes give 0xFFFFFFFF, which cuts off the sign extension that hexadecimal
    // output would show.
    const unsigned long long mask = bytes >= sizeof(unsigned long long) ? ~0ULL : (1ULL << (bytes * 8)) - 1;
    // Negating as unsigned also works for the lowest long long, whose magnitude of 2^63 does not
    // fit the signed type.
    const unsigned long long magnitude = value < 0 ? 0ULL - bits : bits;
    return formatInteger(magnitude, value < 0, bits & mask, format, culture);
}

std::string formatUnsigned(unsigned long long value, size_t, std::string_view format, const NumberCulture& culture) {
    return formatInteger(value, false, value, format, culture);
}

}  // namespace detail

std::string toString(float value, std::string_view format, const NumberCulture& culture) {
    return formatFloating(value, format, culture);
}

std::string toString(double value, std::string_view format, const NumberCulture& culture) {
    return formatFloating(value, format, culture);
}

std::string toString(bool value) { return value ? "True" : "False"; }

std::optional<int> parseInt(std::string_view text) { return parseIntegral<int>(text); }
std::optional<long long> parseLong(std::string_view text) { return parseIntegral<long long>(text); }
std::optional<float> parseFloat(std::string_view text) { return parseFloating<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseFloating<double>(text); }

// Accepts the two words in any letter case with blanks around them; "1" and "0" give nullopt.
std::optional<bool> parseBool(std::string_view text) {
    text = trimWhite(text);
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

namespace detail {

// Reads the pattern once from left to right. Rendered arguments go straight to the output and are
// not scanned again, so braces inside them stay as they are.
std::string formatComposite(std::string_view pattern, const FormatArg* args, size_t count,
                            const NumberCulture& culture) {
    // Both item numbers stop growing here, which keeps the int arithmetic in range. An index that
    // reaches the limit is refused below, while a width is just capped.
    constexpr int itemLimit = 1'000'000;
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    size_t at = 0;
    const size_t size = pattern.size();
    while (at < size) {
        const char c = pattern[at++];
        if (c == '}') {
            if (at < size && pattern[at] == '}') {
                out += '}';
                ++at;
                continue;
            }
            badPattern(pattern, "lone '}' (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (at < size && pattern[at] == '{') {
            out += '{';
            ++at;
            continue;
        }

        // {index[,alignment][:format]}
        if (at >= size || !isDigit(pattern[at])) badPattern(pattern, "expected an argument index after '{'");
        int index = 0;
        while (at < size && isDigit(pattern[at])) {
            index = std::min(index * 10 + (pattern[at++] - '0'), itemLimit);
        }
        while (at < size && pattern[at] == ' ') ++at;
        int width = 0;
        bool leftAlign = false;
        if (at < size && pattern[at] == ',') {
            ++at;
            while (at < size && pattern[at] == ' ') ++at;
            // A minus puts the padding after the text: with the value 7, "{0,3}" gives two blanks
            // and then 7, "{0,-3}" gives 7 and then two blanks.
            if (at < size && pattern[at] == '-') {
                leftAlign = true;
                ++at;
            }
            if (at >= size || !isDigit(pattern[at])) badPattern(pattern, "expected an alignment after ','");
            while (at < size && isDigit(pattern[at])) {
                width = std::min(width * 10 + (pattern[at++] - '0'), itemLimit);
            }
            while (at < size && pattern[at] == ' ') ++at;
        }
        std::string_view itemFormat;
        if (at < size && pattern[at] == ':') {
            const size_t start = ++at;
            // The format ends at the first '}', so "{0:F2}}}" is an item followed by an escaped
            // brace.
            while (at < size && pattern[at] != '}') {
                if (pattern[at] == '{') badPattern(pattern, "'{' inside an item's format");
                ++at;
            }
            itemFormat = pattern.substr(start, at - start);
        }
        // The end test has to come before the next line reads pattern[at].
        if (at >= size) badPattern(pattern, "unclosed '{'");
        if (pattern[at] != '}') badPattern(pattern, "malformed item");
        ++at;
        if (index >= itemLimit) badPattern(pattern, "argument index too large");
        if (static_cast<size_t>(index) >= count) {
            badPattern(pattern, "argument index " + std::to_string(index) + " beyond the " + std::to_string(count) + " argument(s)");
        }

        const std::string text = renderArg(args[index], itemFormat, culture);
        const size_t length = codePoints(text);
        // The comparison keeps the unsigned subtraction from wrapping; text longer than the width
        // is written whole.
        const size_t padding = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        if (!leftAlign) out.append(padding, ' ');
        out += text;
        if (leftAlign) out.append(padding, ' ');
    }
    return out;
}

}  // namespace detail
}  // namespace engine
