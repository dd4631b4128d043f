#pragma once
// The datum of one bonus line (equipment rank bonuses, the hero booster line): the bonus, the
// level its values are read at and what unlocks it.

#include <memory>

#include "data/inventory/BoosterConfig.h"
#include "data/inventory/IBaseUseItemController.h"
#include "data/inventory/RankBoosterConfig.h"
#include "data/inventory/SlotInventory.h"
#include "data/stats/StatModifer.h"

struct BoosterInfo {
    TypeBooster typeBooster = TypeBooster::STAT;
    BoosterConfig config;
    bool baseEquipmentBooster = false;
    StatModifer baseModifier;
    // The use effect of an ITEM_CONTROLLER bonus.
    std::shared_ptr<IBaseUseItemController> controller;
    int level = 0;
    // Rank and sub-rank that unlock the bonus.
    int rank = 0;
    int rankLevel = 0;
    // The stack the bonus belongs to; null for a line without lock.
    std::shared_ptr<SlotInventory> mainSlot;
};
