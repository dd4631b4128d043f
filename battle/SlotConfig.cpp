/*
 * Sorts slot pieces by the number of cells in their shape and registers the config's fields, the
 * base config's included, under their names.
 */
#include "battle/SlotConfig.h"

#include "engine/data/Kinds.h"

namespace Sabrel::UI::Battle {

InteractableObjectType SlotConfig::SlotType() const {
    // The type is worked out from the shape on each call, so it cannot disagree with
    // SlotCoordinate. Two offsets give Slot2; an empty shape or one of four cells gives None.
    switch (SlotCoordinate.size()) {
        case 1: return InteractableObjectType::Slot1;
        case 2: return InteractableObjectType::Slot2;
        case 3: return InteractableObjectType::Slot3;
        default: return InteractableObjectType::None;
    }
}

void SlotConfig::describe(engine::FieldList<SlotConfig>& f) {
    f.base<InteractableObjectConfig>();
    f.field("NameWeapon", &SlotConfig::NameWeapon);
    f.field("Visual", &SlotConfig::Visual);
    f.field("ReloadTime", &SlotConfig::ReloadTime);
    f.field("OffsetLoadUI", &SlotConfig::OffsetLoadUI);
    f.field("ScaleKit", &SlotConfig::ScaleKit);
    f.field("OffsetAngle", &SlotConfig::OffsetAngle);
    f.field("OffsetOfVariantWeapon", &SlotConfig::OffsetOfVariantWeapon);
    f.field("LevelUnlockWeapon", &SlotConfig::LevelUnlockWeapon);
    f.field("Rarity", &SlotConfig::Rarity);
}

}  // namespace Sabrel::UI::Battle

ENGINE_KIND(Sabrel::UI::Battle::SlotConfig);
