#pragma once
// Checks what a battle reads from content before a battle can trip on it: every problem
// names the file and the entry (a JSON pointer). A level needs waves (a mine level at least
// 6, its victory comes with the sixth; the mine some levels and wheel slices with prizes and
// chances), every wave enemies, every spawn loop sane counts
// and waits and, when it spawns, an enemy table of known fighter kinds with a positive total
// weight; chapters need their chest steps' item lists and a rate entry; boss variants their
// bosses, score scale, ticket, map, 50 named bots and rank rewards of known items; every
// rate entry an offer type it can
// roll; and the weapon board's own content (BoardContentCheck).

#include <string>
#include <vector>

#include "engine/data/DataError.h"

namespace Trovek {

class LevelElementData;

class BattleContentCheck {
public:
    static std::vector<engine::DataError> CheckLevel(const LevelElementData& level, const std::string& file,
                                                     const std::string& path, int minimumWaves);
    // Every chapter, mine level, rate table and boss variant of the loaded configurations.
    static std::vector<engine::DataError> CheckLoaded();
    // Logs every problem of CheckLoaded and throws the first.
    static void Check();
};

}  // namespace Trovek
