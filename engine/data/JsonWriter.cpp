#include "engine/data/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// The library's own writer, appending to `out`: the reference for every byte.
void dumpWithLibrary(std::string& out, const Json& value) {
    nlohmann::detail::serializer<Json> s(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                                         Json::error_handler_t::replace);
    s.dump(value, false, false, 0);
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
    quoted(name);
    out_ += ':';
    comma_ = false;
}

void JsonWriter::json(const Json& value) {
    separate();
    dumpWithLibrary(out_, value);
}

void JsonWriter::quoted(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    size_t plain = 0;
    while (plain < text.size()) {
        const auto ch = static_cast<unsigned char>(text[plain]);
        if (ch < 0x20 || ch == '"' || ch == '\\' || ch >= 0x80) break;
        ++plain;
    }
    out_ += '"';
    if (plain == text.size()) {
        out_ += text;
        out_ += '"';
        return;
    }
    for (const char c : text) {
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
