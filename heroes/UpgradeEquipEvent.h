#pragma once
// Event-bus record raised after an equipment upgrade was paid and saved.

#include "data/inventory/CharacterEquipmentItem.h"

struct UpgradeEquipEvent {
    int newLevel = 0;
    engine::Ref<CharacterEquipmentItem> item;
};
