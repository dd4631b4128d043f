#pragma once
// Which cells of the weapon board are open when a battle starts, and the order in which the
// hero's extra cells ("Slot" stat) open after them. Cell indices run 0 to 34.

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/data/Fields.h"

namespace Sabrel::UI::Battle {

class SlotUnlockDefaultSO : public engine::Asset {
public:
    std::vector<int> SlotUnlockDefault;
    std::vector<int> queueOpen;

    static void describe(engine::FieldList<SlotUnlockDefaultSO>& f);
};

}  // namespace Sabrel::UI::Battle
