#pragma once
// A reference to a stat item: the stat a bound value reads.

#include <string>

#include "data/stats/StatItem.h"
#include "engine/data/Fields.h"

struct StatSelector {
    engine::Ref<StatItem> statItem;

    // The stat item's id; "" without an item.
    std::string ToString() const {
        const StatItem* item = statItem.get();
        return item ? item->ID : std::string();
    }

    static void describe(engine::FieldList<StatSelector>& f) { f.field("statItem", &StatSelector::statItem); }
};
