/*
 * Registers the weapon item kind, describing its abilities on top of the equipment fields.
 */
#include "combat/fighter/WeaponItem.h"

#include "combat/abilities/AbilityItem.h"
#include "engine/data/Kinds.h"

void WeaponItem::describe(engine::FieldList<WeaponItem>& f) {
    f.base<EquipmentItem>();
    f.field("abilities", &WeaponItem::abilities);
}

ENGINE_KIND(WeaponItem);
