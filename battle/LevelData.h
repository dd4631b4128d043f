#pragma once
// The chapter data: chapter n (counted from 1) is zones[n - 1].

#include <vector>

#include "battle/LevelElementData.h"
#include "framework/GlobalConfig.h"

namespace Trovek {

class LevelData : public GlobalConfig<LevelData> {
public:
    std::vector<LevelElementData> zones;

    static void describe(engine::FieldList<LevelData>& f);
};

}  // namespace Trovek
