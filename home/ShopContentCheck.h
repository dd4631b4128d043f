#pragma once
// Checks the loaded content of the daily shop (the game configuration's dailyShopConfig) and
// of the endless offer chain: every problem names the file and the entry. Missing settings
// are a problem too, since neither screen can sell without them.

#include <vector>

#include "engine/data/DataError.h"

class ShopContentCheck {
public:
    static std::vector<engine::DataError> CheckLoaded();
};
