#pragma once
// One chapter of the level data, or one mine level: its map, its waves in play order and its
// chest steps.

#include <string>
#include <vector>

#include "battle/RewardChapter.h"
#include "battle/SceneObjectAsset.h"
#include "battle/WaveInfo.h"
#include "data/LocalizeString.h"
#include "engine/data/Fields.h"

namespace Trovek {

class LevelElementData {
public:
    std::string zoneId;
    RPG::Scripts::Core::LocalizeString zoneName;
    SceneObjectAsset map;
    std::vector<WaveInfo> waves;
    std::vector<RewardChapter> rewards;

    static void describe(engine::FieldList<LevelElementData>& f);
};

}  // namespace Trovek
