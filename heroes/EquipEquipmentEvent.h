#pragma once
// Event-bus record raised after an equip, unequip or swap was saved.

#include "data/inventory/CharacterEquipmentItem.h"

struct EquipEquipmentEvent {
    bool isEquip = false;                             // equip and swap; false for unequip
    engine::Ref<CharacterEquipmentItem> removeEquip;  // taken out by a swap
    engine::Ref<CharacterEquipmentItem> mainEquip;
};
