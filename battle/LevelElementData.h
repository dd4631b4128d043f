#pragma once
// One chapter of the level data (mine levels use the same record).

#include <string>

#include "engine/data/Fields.h"

namespace Trovek {

class LevelElementData {
public:
    // Identifier of the chapter.
    std::string zoneId;

    static void describe(engine::FieldList<LevelElementData>& f);
};

}  // namespace Trovek
