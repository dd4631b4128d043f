/*
 * Registers the asset and the names of its two cell lists: the cells open by default and the
 * opening queue.
 */
#include "battle/SlotUnlockDefaultSO.h"

#include "engine/data/Kinds.h"

namespace Sabrel::UI::Battle {

void SlotUnlockDefaultSO::describe(engine::FieldList<SlotUnlockDefaultSO>& f) {
    f.field("SlotUnlockDefault", &SlotUnlockDefaultSO::SlotUnlockDefault);
    f.field("queueOpen", &SlotUnlockDefaultSO::queueOpen);
}

}  // namespace Sabrel::UI::Battle

ENGINE_KIND(Sabrel::UI::Battle::SlotUnlockDefaultSO);
