/*
 * Registers the class buff kind and describes its booster list beside the equipment fields.
 */
#include "combat/nodes/ClassBuffItem.h"

#include "engine/data/Kinds.h"

void ClassBuffItem::describe(engine::FieldList<ClassBuffItem>& f) {
    f.base<EquipmentItem>();
    f.field("classStatsBooster", &ClassBuffItem::classStatsBooster);
}

ENGINE_KIND(ClassBuffItem);
