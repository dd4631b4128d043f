#pragma once
// One bot of a boss-duel week, saved inside the variant's record.

#include <string>

#include "engine/data/Fields.h"

namespace Trovek {

struct BotScore {
    // Drawn once per week.
    float randomStart = 0;
    float randomStep = 0;
    float randomMax = 0;
    std::string name;
    // 0 to 3.
    int avatarIndex = 0;
    int currentScore = 0;
    // A display position.
    int Index = 0;

    static void describe(engine::FieldList<BotScore>& f);
};

}  // namespace Trovek
