/*
 * Answers feature questions from the unlock rows and lists the balance fields for the engine. Both
 * getters go through row(), so name and icon come from the same row even when a feature has
 * several.
 */
#include "data/GameConfig.h"

#include "battle/BossModeConfig.h"
#include "engine/data/Kinds.h"
#include "home/DailyShopConfig.h"

// The pointer leads into featureConfig itself, so it holds just as long as that list is not
// changed.
const FeatureConfig* GameConfig::row(GAME_FEATURE feature) const {
    for (const auto& r : featureConfig)
        if (r.feature == feature) return &r;
    return nullptr;
}

std::optional<std::string> GameConfig::GetFeatureName(GAME_FEATURE feature) const {
    const FeatureConfig* r = row(feature);
    // A row with an empty name gives an empty string, which callers can tell apart from nullopt
    // for no row.
    return r ? std::optional<std::string>(r->nameFeature) : std::nullopt;
}

engine::Sprite* GameConfig::GetFeatureIcon(GAME_FEATURE feature) const {
    const FeatureConfig* r = row(feature);
    return r ? r->icon.get() : nullptr;
}

void GameConfig::describe(engine::FieldList<GameConfig>& f) {
    f.field("expProgress", &GameConfig::expProgress);
    f.field("bossModeConfigs", &GameConfig::bossModeConfigs);
    f.field("dailyShopConfig", &GameConfig::dailyShopConfig);
    f.field("priceUpgradeTalent", &GameConfig::priceUpgradeTalent);
    f.field("priceUpgradeHero", &GameConfig::priceUpgradeHero);
    f.field("bluePrintAscendHero", &GameConfig::bluePrintAscendHero);
    f.field("coinAscendHero", &GameConfig::coinAscendHero);
    f.field("tierUpgradeChance", &GameConfig::tierUpgradeChance);
    f.field("limitLevelRank", &GameConfig::limitLevelRank);
    f.field("featureConfig", &GameConfig::featureConfig);
    f.field("energyRecoverSeconds", &GameConfig::energyRecoverSeconds);
    f.field("maxEnergy", &GameConfig::maxEnergy);
    f.field("limitLevel", &GameConfig::limitLevel);
}

ENGINE_KIND(GameConfig);
