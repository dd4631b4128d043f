/*
 * Makes the two kinds of text a card shows: cleaned numbers, and descriptions with their
 * placeholders filled in a single pass from left to right. Inserted texts are not scanned again,
 * so braces inside them stay as they are.
 */
#include "battle/cards/CardText.h"

#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Trovek {

std::string CardNumber(float value) {
    // Formatting and parsing back drops the noise: 15.000001 becomes "15", then 15. If the parse
    // fails, the unrounded value is printed.
    const auto rounded = engine::parseFloat(engine::toString(value, "G7"));
    return engine::toString(rounded ? *rounded : value);
}

std::string CardNumber(double value) {
    const auto rounded = engine::parseDouble(engine::toString(value, "G15"));
    return engine::toString(rounded ? *rounded : value);
}

std::string FormatCardText(std::string_view pattern, const std::vector<std::string>& texts, std::string_view where) {
    std::string out;
    bool missing = false;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces stand for one literal brace and are tested before placeholders, so
        // "{{0}}" comes out as "{0}".
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t j = i + 1;
            size_t index = 0;
            // The cast matters for bytes of non-ASCII text, since isdigit is undefined for
            // negative values.
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])))
                index = index * 10 + static_cast<size_t>(pattern[j++] - '0');
            // At least one digit and a closing brace are required; otherwise the brace is copied
            // as plain text, as in "{a}".
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}') {
                if (index < texts.size()) out += texts[index];
                else {
                    out.append(pattern.substr(i, j + 1 - i));
                    missing = true;
                }
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    if (missing)
        engine::Log::warning("card " + std::string(where) + ": its description has more placeholders than the " +
                             std::to_string(texts.size()) + " texts of its boosters and controllers");
    return out;
}

}  // namespace Trovek
