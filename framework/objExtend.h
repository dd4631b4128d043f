#pragma once
// Abbreviated number texts ("1.5K", "2aa") and back, hour texts and rich-text tag removal.
// Locale-independent throughout.

#include <string>
#include <string_view>

#include "engine/data/Fields.h"

class objExtend {
public:
    // An abbreviated or dot-grouped number text back to plain digits: spaces go, "K", "M",
    // "B", "T" become 3, 6, 9, 12 zeros, a two-letter suffix "a?" becomes 15 + 3 × (position
    // of ? in a..t) zeros, and the digits after the last "." are kept only as far as the
    // suffix reaches. "1.5K" -> "1500", "1.234.567" -> "1234567", "2aa" -> "2" and 15 zeros.
    // Anything else (a comma, say) stays in the result: "1,5K" -> "1,5000".
    static std::string clearDot(std::string_view text);

    // A number text (plain, dot-grouped or abbreviated, any length up to 75 digits)
    // abbreviated by its digit count L: L <= 3 plain; then thousands with at most one
    // decimal and "K", millions and billions with two and "M"/"B", trillions with three and
    // "T"; from 16 digits on a whole count of 1000^c with "," grouping and the suffix "aa"
    // (c = 5) up to "at" (c = 24); longer inputs stay on "at". The last digit shown is
    // rounded half away from zero, so 999950 gives "1000K". A text that is not a number
    // after clearDot throws FormatError.
    static std::string ToKMBTA(std::string_view text);

    // Hours of the span of `seconds` with up to two decimals and "H": 5400 -> "1.5H",
    // 1800 -> ".5H", 3600 -> "1.0H". Days and seconds are not counted.
    static std::string toTimeHour(int seconds);

    // With isStart, removes every "<tag>" and then every "</tag>"; otherwise only "</tag>".
    static std::string RemoveRichTextTag(std::string_view input, std::string_view tag, bool isStart);
    // Removes every "<tag=...>" (through the next ">"), then every "</tag>". An opening tag
    // without a ">" after it, and what follows it, are left as they are.
    static std::string RemoveRichTextDynamicTag(std::string_view input, std::string_view tag);

    // Every described property of T that has a setter, then every described field, from
    // source to target, one by one. Nested records and owned values are copied; references
    // to engine objects still point at the same objects; undescribed members are untouched.
    template <class T>
    static void CopyAllTo(const T& source, T& target) {
        copyAllTo(engine::descriptionOf<T>(), &source, &target);
    }
    static void copyAllTo(const engine::Description& description, const void* source, void* target);
};
