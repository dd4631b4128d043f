/*
 * Appends compact JSON to the caller's string, putting a comma first wherever a value or name
 * follows a finished one. Numbers and ordinary strings are formatted here; text with bytes from
 * 0x80 up and values that are already trees go through the library's serializer, so both routes
 * have to yield the same bytes. The caller supplies the structure: nothing here checks that
 * brackets pair up or that a name precedes a member's value.
 */
#include "engine/data/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/data/JsonText.h"

namespace engine {
namespace {

using detail::plainByte;
using detail::plainWord;

// The library's own writer, appending to `out`: the reference for every byte.
void dumpWithLibrary(std::string& out, const Json& value) {
    nlohmann::detail::serializer<Json> s(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                                         Json::error_handler_t::replace);
    // Neither indented nor forced to ASCII, so valid multi-byte characters stay as they are.
    s.dump(value, false, false, 0);
}

// True when the whole text is written as it is, as names and most saved text are; eight
// bytes a step (the last step overlaps the one before).
bool plain(std::string_view text) {
    const size_t n = text.size();
    if (n < 8) {
        for (const char c : text)
            if (!plainByte(c)) return false;
        return true;
    }
    for (size_t at = 0; at + 8 <= n; at += 8)
        if (!plainWord(text.data() + at)) return false;
    // With 13 bytes the loop tests 0 to 7 and this word tests 5 to 12; the short-text branch keeps
    // n - 8 from wrapping below zero.
    return n % 8 == 0 || plainWord(text.data() + n - 8);
}

}  // namespace

void JsonWriter::integer(long long v) {
    separate();
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out_.append(buffer, end);
}

void JsonWriter::unsignedInteger(unsigned long long v) {
    separate();
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out_.append(buffer, end);
}

void JsonWriter::number(double v) {
    // Tested before separate(), because null() calls separate() itself and a second call would
    // write an extra comma.
    if (!std::isfinite(v)) return null();
    separate();
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, end);
}

void JsonWriter::string(std::string_view text) {
    separate();
    quoted(text);
}

void JsonWriter::key(std::string_view name) {
    separate();
    if (plain(name)) {
        out_ += '"';
        out_ += name;
        out_.append("\":", 2);
    } else {
        quoted(name);
        out_ += ':';
    }
    // No comma may follow the colon; writing the value sets the flag again for the next member.
    comma_ = false;
}

void JsonWriter::json(const Json& value) {
    separate();
    dumpWithLibrary(out_, value);
}

void JsonWriter::quoted(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out_ += '"';
    if (plain(text)) {
        out_ += text;
        out_ += '"';
        return;
    }
    for (const char c : text) {
        // The library writes its own pair of quotes, so the opening one is taken back. This scan
        // ends before escaping starts, so no text is written half by each route.
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Multi-byte and malformed sequences (replaced, not refused) as the library has them.
            out_.pop_back();
            dumpWithLibrary(out_, Json(std::string(text)));
            return;
        }
    }
    for (const char c : text) {
        const auto ch = static_cast<unsigned char>(c);
        switch (ch) {
            case '\b': out_ += "\\b"; break;
            case '\t': out_ += "\\t"; break;
            case '\n': out_ += "\\n"; break;
            case '\f': out_ += "\\f"; break;
            case '\r': out_ += "\\r"; break;
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            default:
                if (ch < 0x20) {
                    const char escaped[] = {'\\', 'u', '0', '0', hex[ch >> 4], hex[ch & 15]};
                    out_.append(escaped, sizeof escaped);
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

}  // namespace engine
