#include "engine/data/JsonCodec.h"

namespace engine {

Json parseJson(std::string_view text, std::string_view file) {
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
        if (auto at = what.find("syntax error"); at != std::string::npos) what = what.substr(at);
        throw DataError(std::string(file), {},
                        "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                            what);
    }
}

std::string writeJson(const Json& json, bool pretty) {
    return json.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
