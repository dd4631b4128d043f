#pragma once
// A hero kind's unlock and level-up prices (CharacterItem::upgradeConfig), read by the hero
// screens.

#include <vector>

#include "data/inventory/PriceConfig.h"
#include "engine/data/Fields.h"

class CharacterUpgradeConfig {
public:
    // Blueprints shown as the requirement of a hero not owned yet.
    int bluePrintToUnlock = 50;
    // One level step, each row read at the hero's level.
    std::vector<PriceConfig> upgradePrice;
    // The other way to unlock; its amount is read at level 0.
    PriceConfig unlockPrice;

    static void describe(engine::FieldList<CharacterUpgradeConfig>& f);
};
