/*
 * Registers the booster kind, which describes just the equipment item's fields.
 */
#include "combat/nodes/BoosterItem.h"

#include "engine/data/Kinds.h"

void BoosterItem::describe(engine::FieldList<BoosterItem>& f) { f.base<EquipmentItem>(); }

ENGINE_KIND(BoosterItem);
