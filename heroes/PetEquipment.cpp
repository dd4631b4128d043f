/*
 * Registers the pet kind, adding petItem to the inherited equipment fields.
 */
#include "heroes/PetEquipment.h"

#include "engine/data/Kinds.h"

void PetEquipment::describe(engine::FieldList<PetEquipment>& f) {
    f.base<CharacterEquipmentItem>();
    f.field("petItem", &PetEquipment::petItem);
}

ENGINE_KIND(PetEquipment);
