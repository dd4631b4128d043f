#pragma once
// Kinds of the weapon board's pieces. The first three are also the rarities of weapons;
// None lets the offer roll decide.

#include "engine/data/EnumNames.h"

namespace Sabrel::UI::Battle {

enum class InteractableObjectType : int {
    WeaponCommon = 0,
    WeaponRare = 1,
    WeaponEpic = 2,
    Slot1 = 3,
    Slot2 = 4,
    Slot3 = 5,
    None = 6,
};

// A weapon rarity (0, 1 or 2).
inline bool IsWeaponType(InteractableObjectType type) {
    return type >= InteractableObjectType::WeaponCommon && type <= InteractableObjectType::WeaponEpic;
}
// A slot-piece size (3, 4 or 5).
inline bool IsSlotType(InteractableObjectType type) {
    return type >= InteractableObjectType::Slot1 && type <= InteractableObjectType::Slot3;
}

}  // namespace Sabrel::UI::Battle

ENGINE_ENUM_NAMES(Sabrel::UI::Battle::InteractableObjectType, WeaponCommon, WeaponRare, WeaponEpic, Slot1, Slot2, Slot3,
                  None);
