#pragma once
// Which enemy a spawn makes: a fighter kind by id and the level it is built at.

#include <string>

#include "engine/data/Fields.h"

namespace Trovek {

struct EnemySelector {
    std::string characterID;
    int level = 0;

    // Designer-time tidying: a level of 0 becomes 1. A battle uses the level as it is.
    void FindDefaultLevel() {
        if (level == 0) level = 1;
    }

    bool operator==(const EnemySelector&) const = default;

    static void describe(engine::FieldList<EnemySelector>& f);
};

}  // namespace Trovek
