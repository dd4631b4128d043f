#pragma once
// One bonus an equipment item unlocks from a rank and sub-rank on: a stat bonus of its own,
// a change of the main bonus (a base booster), or a use effect.

#include <memory>
#include <string>

#include "data/inventory/BoosterConfig.h"
#include "data/inventory/IBaseUseItemController.h"
#include "data/stats/StatModifer.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"

enum class TypeBooster { STAT = 0, ITEM_CONTROLLER = 1 };
ENGINE_ENUM_NAMES(TypeBooster, STAT, ITEM_CONTROLLER);

class RankBoosterConfig {
public:
    RankBoosterConfig();

    int rank = 0;
    // The sub-rank from which it applies.
    int levelRank = 0;
    TypeBooster typeBoost = TypeBooster::STAT;
    // Scales the main bonus instead of naming a stat of its own.
    bool baseEquipmentBooster = false;
    BoosterConfig boosters;
    // How a base booster changes the main bonus's number.
    StatModifer baseModifier;
    // The use effect (ITEM_CONTROLLER), a prototype.
    std::shared_ptr<IBaseUseItemController> controller;

    // Editing label: the controller's ID, "Base", the stat's id, or "Missing".
    std::string Name() const;

    static void describe(engine::FieldList<RankBoosterConfig>& f);
};
