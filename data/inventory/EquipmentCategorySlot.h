#pragma once
// A slot category equipment is worn in (weapon, armour...): the upgrade price rows of an
// item in this slot and the main stat bonus by rank index (see CharacterEquipmentItem).

#include <vector>

#include "data/BaseAbstractItem.h"
#include "data/inventory/BoosterConfig.h"
#include "data/inventory/PriceConfig.h"

class EquipmentCategorySlot : public BaseAbstractItem {
public:
    // Paid together for one upgrade, each at the slot category's upgrade level.
    std::vector<PriceConfig> priceUpgrade;
    std::vector<BoosterConfig> mainBooster;

    static void describe(engine::FieldList<EquipmentCategorySlot>& f);
};
