#pragma once
// One cell of the weapon board and the weapon placed on it (none when free). The board keeps
// one per cell, in index order: this table, not the cell's state, says what a cell holds.

#include "battle/Slot.h"

namespace Sabrel::UI::Battle {
class WeaponUI;
}

namespace Trovek {

struct WeaponSlotLink {
    engine::Ref<Sabrel::UI::Battle::WeaponUI> WeaponUI;
    engine::Ref<::Trovek::Slot> Slot;
};

}  // namespace Trovek
