#pragma once
// A modifier row of a rank booster: a stat id and the modifier it applies.

#include <string>

#include "data/stats/StatItem.h"
#include "data/stats/StatModiferConfig.h"
#include "data/stats/StatModifer.h"
#include "engine/data/Fields.h"

class StatSelectorModifer {
public:
    std::string StatID;
    // Cached stat item of StatID (run-time only).
    mutable engine::Ref<StatItem> _statItem;
    StatModifer _modifer;

    StatItem* statItem() const;

    // A configuration of the same stat and amount, with the modifier's kind, a Normal layer
    // and level 1.
    StatModiferConfig ToStatModiferConfig() const;

    static void describe(engine::FieldList<StatSelectorModifer>& f);
};
