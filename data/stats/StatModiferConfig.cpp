/*
 * Turns a configured modifier into an applied one and into display numbers, reading the amount
 * through the stat selector.
 */
#include "data/stats/StatModiferConfig.h"

#include "engine/core/Format.h"

std::string StatModiferConfig::StatID() const {
    const ::StatItem* item = StatItem();
    return item ? item->ID : std::string();
}

std::shared_ptr<StatModifer> StatModiferConfig::Clone(ObjectKey source) const {
    // The amount object is shared, not copied, so a change to it shows in every clone. The
    // configured Level is not carried over.
    auto modifer = std::make_shared<StatModifer>(stat.valueConfig, statModType, source, order.Value());
    modifer->Factor = 1;
    modifer->Level = 1;
    return modifer;
}

double StatModiferConfig::GetNumberAtLevel(int level) const {
    const double number = stat.GetValueAtLevel(level);
    const ::StatItem* item = StatItem();
    const bool percentStat = item && item->percent;
    // The condition groups as (not Flat or percent stat). An amount of 0.15 shows as 15 for
    // PercentAdd, while a Flat 5 on a plain stat stays 5.
    return statModType != StatModType::Flat || percentStat ? number * 100 : number;
}

std::string StatModiferConfig::GetStringAtLevel(int level) const { return engine::toString(GetNumberAtLevel(level)); }

double StatModiferConfig::GetValueModified(float value, int level) const {
    // Takes the raw amount, without the ×100 that GetNumberAtLevel applies for display.
    return StatModifer::GetValueModified(statModType, stat.GetValueAtLevel(level), value);
}

void StatModiferConfig::describe(engine::FieldList<StatModiferConfig>& f) {
    f.field("stat", &StatModiferConfig::stat);
    f.field("statModType", &StatModiferConfig::statModType);
    f.field("order", &StatModiferConfig::order);
    f.property(
        "Level", [](const StatModiferConfig& c) { return c.Level(); },
        [](StatModiferConfig& c, int value) { c.Level(value); });
}
