#pragma once
// The daily shop's settings in the game configuration: one rule per fixed cell, a pool for
// the cells after them, and the video rerolls allowed per day.

#include <vector>

#include "engine/data/Fields.h"
#include "home/ShopConfigElement.h"

class DailyShopConfig {
public:
    std::vector<ShopConfigElement> dailySlots;
    std::vector<ShopConfigElement> lastSlotRandom;
    int countAds = 3;

    static void describe(engine::FieldList<DailyShopConfig>& f);
};
