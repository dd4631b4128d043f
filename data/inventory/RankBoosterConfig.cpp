/*
 * Supplies a rank bonus's defaults, its editing label and its field list.
 */
#include "data/inventory/RankBoosterConfig.h"

#include "data/stats/StatItem.h"

// The default v of 0.2 is a PercentMult: by that kind's rule, base × (1 + v), 50 becomes 60.
RankBoosterConfig::RankBoosterConfig()
    : baseModifier(std::make_shared<ProgressValue>(0.2, nullptr), StatModType::PercentMult, nullptr) {}

// The first match wins. An ITEM_CONTROLLER row without a controller falls through to the base and
// stat checks, so it can still show "Base" or a stat's id.
std::string RankBoosterConfig::Name() const {
    if (typeBoost == TypeBooster::ITEM_CONTROLLER && controller) return controller->ID();
    if (baseEquipmentBooster) return "Base";
    if (const StatItem* stat = boosters.booster.statItem()) return stat->ID;
    return "Missing";
}

void RankBoosterConfig::describe(engine::FieldList<RankBoosterConfig>& f) {
    f.field("rank", &RankBoosterConfig::rank);
    f.field("levelRank", &RankBoosterConfig::levelRank);
    f.field("typeBoost", &RankBoosterConfig::typeBoost);
    f.field("baseEquipmentBooster", &RankBoosterConfig::baseEquipmentBooster);
    f.field("boosters", &RankBoosterConfig::boosters);
    f.field("baseModifier", &RankBoosterConfig::baseModifier);
    f.field("controller", &RankBoosterConfig::controller);
}
