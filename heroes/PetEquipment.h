#pragma once
// A pet: equipment worn in one of the pet slots (chosen by the stack's slot index).

#include "combat/fighter/CharacterItem.h"
#include "data/inventory/CharacterEquipmentItem.h"

class PetEquipment : public CharacterEquipmentItem {
public:
    engine::Ref<CharacterItem> petItem;  // kept in the asset; nothing reads it

    static void describe(engine::FieldList<PetEquipment>& f);
};
