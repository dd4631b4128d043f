#pragma once
// The global balance configuration: experience curve, boss-duel variants, daily shop, talent
// and hero prices, tier chances, level caps by rank, feature unlock rows and the energy
// refill. Read-only while the game runs.
//
// The boss-duel variants and the daily-shop settings belong to the battle and the home
// layers; they are held through pointers so this header needs only their names (null: not
// configured).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/FeatureConfig.h"
#include "data/GAME_FEATURE.h"
#include "data/IntProbabilityFields.h"
#include "data/ProgressValue.h"
#include "data/inventory/PriceConfig.h"
#include "framework/GlobalConfig.h"

namespace Trovek {
class BossModeConfig;
}
class DailyShopConfig;

class GameConfig : public GlobalConfig<GameConfig> {
public:
    // Experience needed for each player level.
    ProgressValue expProgress;
    // One per boss-duel variant (index = the variant).
    std::vector<std::shared_ptr<Trovek::BossModeConfig>> bossModeConfigs;
    std::shared_ptr<DailyShopConfig> dailyShopConfig;
    // Coin price of a talent upgrade at the talent level.
    ProgressValue priceUpgradeTalent;
    // Price rows of a hero level-up, at the hero's level.
    std::vector<PriceConfig> priceUpgradeHero;
    // Blueprints and coins to unlock or ascend a hero, at its rank.
    ProgressValue bluePrintAscendHero;
    ProgressValue coinAscendHero;
    // Tier roll of a talent upgrade.
    IntProbability tierUpgradeChance;
    // Nothing reads it.
    std::vector<int> limitLevelRank{10, 30, 50, 100, 300};
    std::vector<FeatureConfig> featureConfig;
    // Seconds per energy point of the refill, and its cap.
    float energyRecoverSeconds = 0;
    int maxEnergy = 0;
    // Level cap by rank, for heroes and equipment.
    std::vector<int> limitLevel;

    // The name of the feature's first row; nullopt without a row.
    std::optional<std::string> GetFeatureName(GAME_FEATURE feature) const;
    // The icon of the feature's first row; null without a row (or icon).
    engine::Sprite* GetFeatureIcon(GAME_FEATURE feature) const;

    static void describe(engine::FieldList<GameConfig>& f);

private:
    const FeatureConfig* row(GAME_FEATURE feature) const;
};
