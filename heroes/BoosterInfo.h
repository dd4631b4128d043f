#pragma once
// Data of one bonus line of the item detail, and of one rank-up comparison line.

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
    std::shared_ptr<IBaseUseItemController> controller;
    int level = 1;
    int rank = 0;                             // the rank that unlocks the bonus
    int rankLevel = 0;                        // the sub-rank that unlocks it
    std::shared_ptr<SlotInventory> mainSlot;  // null: a line without lock
};

struct BoosterUpRankInfo {
    std::shared_ptr<BoosterConfig> previousConfig;  // null: the bonus is new
    BoosterConfig config;
    int level = 1;
};
