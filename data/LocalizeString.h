#pragma once
// A display text as designers wrote it: no translation lookup takes place, the stored text is
// what is shown. In content it is written as plain text.

#include <string>
#include <string_view>

#include "engine/data/ValueCodec.h"

namespace RPG::Scripts::Core {

struct LocalizeString {
    std::string value;

    LocalizeString() = default;
    LocalizeString(std::string text) : value(std::move(text)) {}
    LocalizeString(const char* text) : value(text ? text : "") {}

    operator const std::string&() const { return value; }
    const std::string& ToString() const { return value; }
    bool operator==(const LocalizeString&) const = default;
};

}  // namespace RPG::Scripts::Core

template <>
struct engine::ValueCodec<RPG::Scripts::Core::LocalizeString> {
    static constexpr ValueKind kind = ValueKind::String;
    static Json encode(const RPG::Scripts::Core::LocalizeString& v, EncodeContext&) { return Json(v.value); }
    static void decode(const Json& j, RPG::Scripts::Core::LocalizeString& v, DecodeContext& c) {
        if (j.is_null()) v.value.clear();
        else if (j.is_string()) v.value = j.get<std::string>();
        else c.fail("text", j);
    }
    static void fromText(std::string_view text, RPG::Scripts::Core::LocalizeString& v) { v.value = std::string(text); }
};
