#pragma once
// How rarities look: weapon frames in battle and in the info box, and rarity colours, each
// indexed by rarity (0 common, 1 rare, 2 epic).

#include <vector>

#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

class ColorDefineRarity {
public:
    std::vector<engine::Ref<engine::Sprite>> frameWeaponInGame;
    std::vector<engine::Ref<engine::Sprite>> frameWeaponInBoxInfo;
    std::vector<engine::Color> colors;

    static void describe(engine::FieldList<ColorDefineRarity>& f);
};
