/*
 * Number abbreviation here is done on decimal digit strings, so long values never pass through a
 * numeric type. ToKMBTA expands its input with clearDot, checks that only digits remain after an
 * optional sign, picks a unit by digit count and lets scaleDown divide and round. The tag removers
 * edit a copy of their input. copyAllTo works in two passes, properties through an encoded value
 * and then fields directly.
 */
#include "framework/objExtend.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/TimeSpan.h"
#include "engine/data/DeepCopy.h"
#include "framework/StringUtils.h"

namespace {

constexpr std::string_view SuffixLetters = "abcdefghijklmnopqrst";

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// digits / 10^shift rounded half away from zero to `decimals` places (shift >= decimals),
// as an integer part without leading zeros and a fraction without trailing zeros.
struct Scaled {
    std::string whole;
    std::string fraction;
};

Scaled scaleDown(std::string digits, size_t shift, size_t decimals) {
    // Padding guarantees at least one whole digit: "5" with shift 3 becomes "0005", which splits
    // after the first zero.
    if (digits.size() <= shift) digits.insert(0, shift + 1 - digits.size(), '0');
    const size_t point = digits.size() - shift;
    // The first dropped digit alone decides the rounding; when shift equals decimals nothing is
    // dropped.
    const bool roundUp = shift > decimals && digits[point + decimals] >= '5';
    std::string kept = digits.substr(0, point + decimals);
    if (roundUp) {
        // The carry runs left through the nines. For 999950 in thousands with one decimal, "9999"
        // turns into "0000" and then gains a leading 1, giving 1000 and a fraction of 0.
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) kept.insert(0, 1, '1');
        else ++kept[i - 1];
    }
    Scaled out{kept.substr(0, kept.size() - decimals), kept.substr(kept.size() - decimals)};
    const size_t firstNonZero = out.whole.find_first_not_of('0');
    out.whole = firstNonZero == std::string::npos ? "0" : out.whole.substr(firstNonZero);
    while (!out.fraction.empty() && out.fraction.back() == '0') out.fraction.pop_back();
    return out;
}

std::string commaGrouped(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three,
        // except at the very start.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string objExtend::clearDot(std::string_view text) {
    std::string s = StringUtils::clearWhiteSpace(text);
    const size_t lastDot = s.rfind('.');
    // Counts the characters after the last dot, suffix letters included; each suffix found below
    // subtracts its own letters, which leaves the number of decimals.
    long long kept = lastDot == std::string::npos ? 0 : static_cast<long long>(s.size() - lastDot - 1);
    bool suffixed = false;
    const std::pair<char, size_t> units[] = {{'K', 3}, {'M', 6}, {'B', 9}, {'T', 12}};
    for (const auto& [letter, zeros] : units) {
        if (s.find(letter) == std::string::npos) continue;
        s = StringUtils::ReplaceTag(s, std::string(1, letter), std::string(zeros, '0'));
        --kept;
        suffixed = true;
    }
    if (s.find('a') != std::string::npos) {
        // A two-letter suffix "a?": its first letter goes, the second counts thousands.
        if (s.size() >= 2) s.erase(s.size() - 2, 1);
        // For "2aa" the text is now "2a": twelve zeros go in before the letter, and its position 0
        // adds one group of three, fifteen in all.
        s.insert(s.size() - 1, 12, '0');
        const size_t position = SuffixLetters.find(s.back());
        s.pop_back();
        const long long groups = position == std::string_view::npos ? 0 : static_cast<long long>(position) + 1;
        for (long long i = 0; i < groups; ++i) s += "000";
        kept -= 2;
        suffixed = true;
    }
    // The suffix added its full zeros after the decimals, so one zero per decimal comes off:
    // "1.5K" is "1.5000" here with kept 1, becomes "1.500", and then loses its dot. Without a
    // suffix the dots are mere grouping and nothing is cut.
    if (suffixed && kept > 0) s.erase(s.size() - std::min(s.size(), static_cast<size_t>(kept)));
    std::erase(s, '.');
    return s;
}

std::string objExtend::ToKMBTA(std::string_view text) {
    const std::string plain = clearDot(text);
    std::string_view digits = plain;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Empty text, a lone sign and leftovers such as a comma all end here, so the code below can
    // rely on at least one digit.
    if (!allDigits(digits))
        throw engine::FormatError("objExtend.ToKMBTA: '" + std::string(text) + "' is not a whole number");
    std::string magnitude(digits);
    // The unit follows the digits alone: a sign is not a digit.
    const size_t length = digits.size();

    // Digit count -> thousands divided out, decimals kept, suffix.
    struct Unit {
        size_t maxLength, thousands, decimals;
        const char* suffix;
    };
    // Rows must stay in ascending maxLength, because the first one that fits wins. Seven digits
    // take the M row, so 1234567 becomes "1.23M".
    constexpr Unit units[] = {{3, 0, 0, ""}, {6, 1, 1, "K"}, {9, 2, 2, "M"}, {12, 3, 2, "B"}, {15, 4, 3, "T"}};
    size_t thousands = 0;
    size_t decimals = 0;
    std::string suffix;
    bool grouped = false;
    if (length <= 15) {
        for (const Unit& u : units) {
            if (length > u.maxLength) continue;
            thousands = u.thousands;
            decimals = u.decimals;
            suffix = u.suffix;
            break;
        }
    } else {
        // A whole count of 1000^c with a two-letter suffix: c = 5 is "aa", c = 24 "at".
        size_t c = length / 3 - (length % 3 == 0 ? 1 : 0);
        // Lengths 16 to 18 give c = 5 and 19 to 21 give 6, so c - 5 is a valid letter index from
        // the start; the cap keeps it valid at the top.
        c = std::min<size_t>(c, 4 + SuffixLetters.size());  // past "at" there is no letter
        thousands = c;
        suffix = std::string("a") + SuffixLetters[c - 5];
        grouped = true;
    }
    const Scaled v = scaleDown(magnitude, 3 * thousands, decimals);
    // The sign is decided after rounding, so a value that shows as zero never gets a minus.
    std::string out = (negative && !(v.whole == "0" && v.fraction.empty())) ? "-" : "";
    out += grouped ? commaGrouped(v.whole) : v.whole;
    if (!v.fraction.empty()) out += "." + v.fraction;
    return out + suffix;
}

std::string objExtend::toTimeHour(int seconds) {
    const engine::TimeSpan span(0, 0, seconds);
    // Minutes become a fraction of an hour: 4500 seconds are 1 hour and 15 minutes, or 1.25.
    const float hours = static_cast<float>(span.hours()) + static_cast<float>(span.minutes()) / 60.0f;
    return engine::toString(hours, ".0#", engine::NumberCulture::invariant()) + "H";
}

std::string objExtend::RemoveRichTextTag(std::string_view input, std::string_view tag, bool isStart) {
    std::string out(input);
    if (isStart) out = StringUtils::ReplaceTag(out, "<" + std::string(tag) + ">", "");
    return StringUtils::ReplaceTag(out, "</" + std::string(tag) + ">", "");
}

std::string objExtend::RemoveRichTextDynamicTag(std::string_view input, std::string_view tag) {
    std::string out(input);
    const std::string opening = "<" + std::string(tag) + "=";
    // The search resumes at the same position because the erase pulls the following text there, so
    // adjacent tags are both found.
    for (size_t at = out.find(opening); at != std::string::npos; at = out.find(opening, at)) {
        const size_t close = out.find('>', at + opening.size());
        if (close == std::string::npos) break;
        out.erase(at, close - at + 1);
    }
    return StringUtils::ReplaceTag(out, "</" + std::string(tag) + ">", "");
}

void objExtend::copyAllTo(const engine::Description& description, const void* source, void* target) {
    // Copying an object onto itself would run its setters for nothing.
    if (source == target) return;
    engine::EncodeContext out(engine::JsonMode::Copy);
    engine::DecodeContext in;
    in.allowIdentity = true;
    in.quiet = true;
    for (const auto& f : description.fields()) {
        // Plain fields are left to copyFields at the end.
        if (!f->isProperty()) continue;
        const engine::Json value = f->encode(source, out);
        try {
            f->decode(target, value, in);
        } catch (const engine::InvalidOperation&) {
            // A property without a setter is read, never written.
        }
    }
    // Running last, this lets the source's fields win over anything the property setters changed
    // in them.
    engine::copyFields(description, source, target);
}
