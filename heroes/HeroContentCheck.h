#pragma once
// Checks what the hero screens read from content: a level cap for every rank 0 to 5, an item
// on every price row, and for every hero of the hero collection its upgrade settings and a
// HeroBluePrintItem naming it. Every problem names the file and the entry.

#include <vector>

#include "engine/data/DataError.h"

class HeroContentCheck {
public:
    static std::vector<engine::DataError> CheckLoaded();
};
