#pragma once
// An ability item id chosen at authoring time.

#include <string>

#include "engine/data/Fields.h"

struct AbilitySelector {
    std::string id;

    static void describe(engine::FieldList<AbilitySelector>& f) { f.field("id", &AbilitySelector::id); }
};
