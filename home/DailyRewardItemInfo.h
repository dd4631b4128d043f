#pragma once
// One day cell of the daily rewards: its day and the rewards rolled for it when the box was
// shown (what a claim of the cell grants).

#include <memory>
#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/render/Sprite.h"

class DailyRewardItemInfo {
public:
    std::vector<ItemWithQuantity> itemRewardInfo;
    int index = 0;
    engine::Ref<engine::Sprite> icon;
    std::string text;
};

using DailyRewardItemInfoRef = std::shared_ptr<DailyRewardItemInfo>;
