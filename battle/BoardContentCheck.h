#pragma once
// Checks the weapon board's content before a battle can trip on it: every root weapon has
// exactly three higher levels that point back at it, every weapon stacks one per entry
// (weightInventory 1), a root is offered from chapter 1, the starting weapon "Weapon21"
// fits the default cells 11 and 16, every level has its root's shape, every slot size the
// rates can roll has a slot piece and the open cells lie in the grid. Each problem names the
// file and the entry (the asset's id, then the field).

#include <string>
#include <vector>

#include "engine/data/DataError.h"

namespace Trovek {

class BoardContentCheck {
public:
    // The starting weapon and the cells it sits on.
    static constexpr const char* StartingWeapon = "Weapon21";
    static constexpr int StartingCells[2] = {11, 16};

    static std::vector<engine::DataError> CheckLoaded();
};

}  // namespace Trovek
