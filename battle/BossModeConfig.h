#pragma once
// The settings of one boss-duel variant (GameConfig::bossModeConfigs[variant]): its ticket,
// the board rates of its battles, its map, the bosses of the day, the bots' score scale and
// names, and its rewards.

#include <memory>
#include <string>
#include <vector>

#include "battle/EnemyItem.h"
#include "battle/RatePerWave.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/IExtract.h"
#include "engine/assets/AssetReference.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector2.h"
#include "framework/Probability.h"

namespace Trovek {

enum class RewardType { KeyGold = 0, KeySilver = 1, Coin = 2 };

// A boss that can be the boss of the day, with its weight.
struct ProbabilityBossElement : ProbabilityElement<engine::Ref<EnemyItem>> {
    using ProbabilityElement<engine::Ref<EnemyItem>>::ProbabilityElement;
    static void describe(engine::FieldList<ProbabilityBossElement>& f);
};

class ProbabilityBoss : public Probability<ProbabilityBossElement, engine::Ref<EnemyItem>> {
public:
    static void describe(engine::FieldList<ProbabilityBoss>& f);
};

class BossModeConfig {
public:
    // The weekly reward of one rank (index 0: first place): gems plus a quantity of the
    // reward type's item.
    struct RewardTop {
        int gem = 0;
        RewardType rewardType = RewardType::KeyGold;
        int quantity = 0;

        // "Key3", "Key2" or "Coin", all of category "Currency" (the gems are "Gem").
        static const char* ItemID(RewardType type);

        static void describe(engine::FieldList<RewardTop>& f);
    };

    // Counted in the main inventory.
    engine::Ref<RPG::Scripts::Inventory::BaseItem> ticket;
    // Board offer rates and card-rank weights of the variant's battles.
    RatePerWave rateDropWeapon;
    engine::AssetReference bossMap;
    ProbabilityBoss bossConfig;
    // Bot score scale by chapter; at least one pair.
    std::vector<engine::Vector2> configScore;
    // At least 50.
    std::vector<std::string> botName;
    // Rewards of every ended duel.
    std::vector<std::shared_ptr<IExtract>> rewards;
    // At least one.
    std::vector<RewardTop> rewardTops;
    // Editor-time import source.
    std::string filePath = "RewardDungeon.xlsx";

    static void describe(engine::FieldList<BossModeConfig>& f);
};

}  // namespace Trovek

ENGINE_ENUM_NAMES(Trovek::RewardType, KeyGold, KeySilver, Coin);
