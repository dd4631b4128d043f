#pragma once
// The daily shop's settings in the game configuration: one rule per fixed cell, a pool for
// the cells after them, and the video rerolls allowed per day.

#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "home/ShopConfigElement.h"

class DailyShopConfig {
public:
    static constexpr int FixedSlots = 5;

    std::vector<ShopConfigElement> dailySlots;
    std::vector<ShopConfigElement> lastSlotRandom;
    int countAds = 3;

    // Cell 0 to 4: its fixed rule, id "0" to "4"; every later cell: a rule picked uniformly
    // from lastSlotRandom, id "5". Absent (logged) when there is no rule for the cell or the
    // rule drops nothing.
    std::optional<ShopElementShop> GetItemShopSlot(int index) const;

    // Every fault of these settings, at `path` of `file`: fewer than five fixed rules, a rule
    // without a roll, a roll table whose weights are none positive, a price item other than
    // "Coin" or "Gem", a price range that runs backwards.
    std::vector<engine::DataError> Check(const std::string& file, const std::string& path) const;

    static void describe(engine::FieldList<DailyShopConfig>& f);
};
