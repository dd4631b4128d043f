#pragma once
// One feature-unlock row of the game configuration: the feature, the chapter and wave that
// unlock it, and how it is shown.

#include <string>

#include "data/GAME_FEATURE.h"
#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"

class FeatureConfig {
public:
    // Wave.
    int levelUnlock = 0;
    // Chapter.
    int chapterUnlock = 0;
    engine::Ref<engine::Sprite> icon;
    std::string nameFeature;
    GAME_FEATURE feature = GAME_FEATURE::ALL;

    static void describe(engine::FieldList<FeatureConfig>& f);
};
