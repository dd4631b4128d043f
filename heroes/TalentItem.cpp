/*
 * Describes tier on top of the fields of its base, EquipmentItem.
 */
#include "heroes/TalentItem.h"

#include "engine/data/Kinds.h"

void TalentItem::describe(engine::FieldList<TalentItem>& f) {
    f.base<EquipmentItem>();
    f.field("tier", &TalentItem::tier);
}

ENGINE_KIND(TalentItem);
