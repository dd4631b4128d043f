/*
 * Looks up the row's stat item by id, with a cache, and converts the row to a configuration.
 */
#include "data/stats/StatSelectorModifer.h"

#include "data/stats/StatCollection.h"

StatItem* StatSelectorModifer::statItem() const {
    // Comparing ids makes a changed StatID trigger a new lookup. A failed lookup caches null, so
    // the next call searches again.
    if (StatItem* cached = _statItem.get(); cached && cached->ID == StatID) return cached;
    _statItem.reset(StatCollection::GetStat(StatID));
    return _statItem.get();
}

StatModiferConfig StatSelectorModifer::ToStatModiferConfig() const {
    StatModiferConfig config;
    config.stat.StatID = StatID;
    // Shares the amount object; the modifier's order, Factor and source are left behind.
    config.stat.valueConfig = _modifer.value;
    config.statModType = _modifer.statModType;
    config.order = StatCalculatorLayer::Normal();
    config.Level(1);
    return config;
}

void StatSelectorModifer::describe(engine::FieldList<StatSelectorModifer>& f) {
    f.field("StatID", &StatSelectorModifer::StatID);
    f.field("_modifer", &StatSelectorModifer::_modifer);
}
