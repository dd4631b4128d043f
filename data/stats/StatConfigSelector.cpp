/*
 * Looks up the stat item behind a modifier's stat id and keeps it for later calls.
 */
#include "data/stats/StatConfigSelector.h"

#include "data/stats/StatCollection.h"

StatItem* StatConfigSelector::statItem() const {
    // The id check drops a cached item once StatID or the item's ID changes.
    if (StatItem* cached = _statItem.get(); cached && cached->ID == StatID) return cached;
    _statItem.reset(StatCollection::GetStat(StatID));
    return _statItem.get();
}

void StatConfigSelector::describe(engine::FieldList<StatConfigSelector>& f) {
    f.field("StatID", &StatConfigSelector::StatID);
    f.field("valueConfig", &StatConfigSelector::valueConfig);
}
