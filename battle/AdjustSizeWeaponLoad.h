#pragma once
// Fits the weapon bar's grid to the number of placed weapons: 140-unit cells with 25 of
// spacing up to 5 weapons; beyond, the largest cell size (down to 1) whose rows fit the bar's
// height, the spacing shrinking with it. When none fits, cells of 140 with the last spacing.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/GridLayoutGroup.h"

namespace Sabrel {

class AdjustSizeWeaponLoad : public engine::Component {
public:
    static constexpr float SPACE = 25;
    static constexpr float WIDTH = 140;
    static constexpr float TOTALWIDTH = 840;

    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;

    void AdjustSize(int amount);
    static void describe(engine::FieldList<AdjustSizeWeaponLoad>& f);
};

}  // namespace Sabrel
