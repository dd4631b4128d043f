#pragma once
// Equipment that grants abilities while it is worn: the equipment module adds each of
// `abilities` to the wearer, each with its own damage bonus by the stack's level. The base of
// the weapon board's piece configurations.

#include <vector>

#include "data/inventory/EquipmentItem.h"

class AbilityItem;

class WeaponItem : public EquipmentItem {
public:
    std::vector<engine::Ref<AbilityItem>> abilities;

    static void describe(engine::FieldList<WeaponItem>& f);
};
