#pragma once
// What the battle benchmarks share: the median of a run's frame times, and emptying the
// process-wide fighter and combat pools around a run.

#include <algorithm>
#include <vector>

#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/AbilityBar.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/RPGUltis.h"

namespace bench_support {

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

inline void clearPools() {
    CharacterItem::ClearPool();
    RPG::Scripts::Core::RPGUltis::ClearPool();
    AbilityBar::abilities.clear();
    Trovek::GlobalBattleVariable::MainPlayer = nullptr;
}

}  // namespace bench_support
