#pragma once
// A slot piece of the weapon board: dropped on locked cells it opens them. Its kind follows
// from its shape's length (1, 2 or 3 cells). Only `Visual` is shown; the rest is carried
// designer data.

#include <string>

#include "battle/InteractableObjectConfig.h"
#include "battle/InteractableObjectType.h"
#include "engine/math/Vector2.h"

namespace Sabrel::UI::Battle {

class SlotConfig : public InteractableObjectConfig {
public:
    std::string NameWeapon;
    engine::Ref<engine::Sprite> Visual;
    float ReloadTime = 0;
    engine::Vector2 OffsetLoadUI;
    float ScaleKit = 1;
    float OffsetAngle = 0;
    float OffsetOfVariantWeapon = 0;
    int LevelUnlockWeapon = 1;
    InteractableObjectType Rarity = InteractableObjectType::WeaponCommon;

    // Slot1, Slot2 or Slot3 by the shape's length; None for any other length.
    InteractableObjectType SlotType() const;

    static void describe(engine::FieldList<SlotConfig>& f);
};

}  // namespace Sabrel::UI::Battle
