#pragma once
// One stat row's datum: the stat's level-scaled config and the level it is read at.

#include <memory>

#include "data/stats/StatConfig.h"
#include "data/stats/StatInstance.h"

struct StatInfo {
    std::shared_ptr<StatConfig> stat;
    StatInstance statInstance;
};
