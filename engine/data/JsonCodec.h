#pragma once
// Reading and writing described values as JSON (forms in ValueCodec.h). Decoding writes into
// an existing value, so a field missing from the JSON keeps what the value had (its
// constructor default); an unknown field is ignored with one log line; a value of the wrong
// type throws DataError naming the file, the path inside it and the expected type.

#include <string>
#include <string_view>

#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "engine/data/JsonWriter.h"

namespace engine {

template <class T>
Json toJson(const T& value, EncodeContext& context) {
    return ValueCodec<T>::encode(value, context);
}

template <class T>
Json toJson(const T& value, JsonMode mode = JsonMode::Save) {
    EncodeContext context(mode);
    return ValueCodec<T>::encode(value, context);
}

template <class T>
void fromJson(const Json& json, T& value, DecodeContext& context) {
    ValueCodec<T>::decode(json, value, context);
}

// `file` names the source in messages ("content/items.json", "save:MainGame").
template <class T>
void fromJson(const Json& json, T& value, std::string file = {}) {
    DecodeContext context(std::move(file));
    ValueCodec<T>::decode(json, value, context);
}

// JSON text; DataError with the line and column when the text is not JSON.
Json parseJson(std::string_view text, std::string_view file = {});
// Compact text, or indented by two spaces.
std::string writeJson(const Json& json, bool pretty = false);

// Compact text in one pass, the same bytes as writeJson(toJson(value, context)).
template <class T>
void appendJsonText(const T& value, std::string& out, EncodeContext& context) {
    JsonWriter writer(out);
    detail::writeValue<T>(value, writer, context);
}

template <class T>
std::string toJsonText(const T& value, bool pretty = false) {
    if (pretty) return writeJson(toJson(value), true);
    std::string out;
    EncodeContext context(JsonMode::Save);
    appendJsonText(value, out, context);
    return out;
}

template <class T>
void fromJsonText(std::string_view text, T& value, std::string file = {}) {
    Json json = parseJson(text, file);
    fromJson(json, value, std::move(file));
}

}  // namespace engine
