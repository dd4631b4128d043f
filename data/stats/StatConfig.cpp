/*
 * Resolves a configured stat id to its item through a cache.
 */
#include "data/stats/StatConfig.h"

#include "data/stats/StatCollection.h"

StatItem* StatConfig::statItem() const {
    // Comparing ids makes a changed StatID miss the cache. A failed lookup leaves nothing cached,
    // so the next call searches again.
    if (StatItem* cached = _statItem.get(); cached && cached->ID == StatID) return cached;
    _statItem.reset(StatCollection::GetStat(StatID));
    return _statItem.get();
}

void StatConfig::describe(engine::FieldList<StatConfig>& f) {
    f.field("StatID", &StatConfig::StatID);
    f.field("valueConfig", &StatConfig::valueConfig);
    f.field("percent", &StatConfig::percent);
    f.field("limitValue", &StatConfig::limitValue);
    f.field("maxValue", &StatConfig::maxValue);
}
