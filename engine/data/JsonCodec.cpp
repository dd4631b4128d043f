#include "engine/data/JsonCodec.h"

#include <set>
#include <vector>

#include "engine/data/CodecContext.h"
#include "engine/data/JsonReader.h"

namespace engine {
namespace {

std::string at(size_t line, size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// One pass over the text before the library parses it, for what the library lets through:
// nesting deeper than a decoder can follow (building and copying a value recurse), and a key
// given twice in one object (the library keeps one of them silently). Anything malformed is
// left to the library, which names it.
void checkShape(std::string_view text, std::string_view file) {
    struct Level {
        bool object;
        bool expectKey;
        int index = 0;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };
    std::vector<Level> levels;
    // The place of the innermost open value (`upTo` levels counted from the outside).
    auto pointer = [&](size_t upTo) {
        std::string p;
        for (size_t k = 0; k < upTo && k < levels.size(); ++k)
            p += "/" + (levels[k].object ? levels[k].key : std::to_string(levels[k].index));
        return p.empty() ? std::string("/") : p;
    };
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size(); ++i, ++column) {
        const char ch = text[i];
        if (ch == '\n') {
            ++line;
            column = 0;
        } else if (ch == '{' || ch == '[') {
            if (levels.size() >= DecodeContext::MaxDepth)
                throw DataError(std::string(file), pointer(levels.size()),
                                "nested deeper than " + std::to_string(DecodeContext::MaxDepth) + " levels at " + at(line, column));
            levels.push_back(Level{ch == '{', ch == '{', 0, {}, {}});
        } else if (ch == '}' || ch == ']') {
            if (levels.empty()) return;
            levels.pop_back();
        } else if (ch == ',') {
            if (levels.empty()) return;
            if (levels.back().object) levels.back().expectKey = true;
            else ++levels.back().index;
        } else if (ch == '"') {
            const size_t startLine = line, startColumn = column;
            std::string raw;
            size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) {
                if (text[j] == '\\' && j + 1 < text.size()) raw += text[j++];
                if (text[j] == '\n') return;
                raw += text[j];
            }
            if (j >= text.size()) return;
            column += j - i;
            i = j;
            if (!levels.empty() && levels.back().object && levels.back().expectKey) {
                Level& l = levels.back();
                l.expectKey = false;
                if (!l.keys.insert(raw).second)
                    throw DataError(std::string(file), pointer(levels.size() - 1),
                                    "the key \"" + raw + "\" is given twice in one object, at " + at(startLine, startColumn));
                l.key = raw;
            }
        }
    }
}

}  // namespace

Json parseJson(std::string_view text, std::string_view file) {
    if (auto quick = readPlainJson(text)) return std::move(*quick);
    checkShape(text, file);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // Line and column of the byte where parsing stopped.
        size_t line = 1, column = 1;
        const size_t stop = e.byte > 0 ? std::min<size_t>(e.byte - 1, text.size()) : 0;
        for (size_t i = 0; i < stop; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        if (auto found = what.find("syntax error"); found != std::string::npos) what = what.substr(found);
        throw DataError(std::string(file), {}, "not valid JSON at " + at(line, column) + ": " + what);
    } catch (const Json::exception& e) {
        // A number too large for a double, and the library's other refusals.
        std::string what = e.what();
        if (auto found = what.find("] "); found != std::string::npos) what = what.substr(found + 2);
        // The library quotes the token ("number overflow parsing '1e400'"): find it for the place.
        std::string place;
        if (auto open = what.find('\''), close = what.rfind('\''); open != std::string::npos && close > open + 1) {
            if (auto pos = text.find(std::string_view(what).substr(open + 1, close - open - 1)); pos != std::string_view::npos) {
                size_t line = 1, column = 1;
                for (size_t i = 0; i < pos; ++i) {
                    if (text[i] == '\n') {
                        ++line;
                        column = 1;
                    } else {
                        ++column;
                    }
                }
                place = " at " + at(line, column);
            }
        }
        throw DataError(std::string(file), {}, "not valid JSON" + place + ": " + what);
    }
}

std::string writeJson(const Json& json, bool pretty) {
    return json.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
