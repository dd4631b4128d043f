#pragma once
// A text that may be a localisation key. Reading it gives the stored text as it is; nothing
// translates it yet.

#include <string>

#include "engine/data/Fields.h"

namespace RPG::Scripts::Localization {

struct LocalizeString {
    std::string value;
    bool IsLocalizeValue = false;

    const std::string& Value() const { return value; }
    operator std::string() const { return value; }

    static void describe(engine::FieldList<LocalizeString>& f) {
        f.field("value", &LocalizeString::value);
        f.field("IsLocalizeValue", &LocalizeString::IsLocalizeValue);
    }
};

}  // namespace RPG::Scripts::Localization
