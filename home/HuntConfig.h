#pragma once
// The hunt's designer settings: coin and experience rates by best chapter, the item rolls
// (one picked by weight per 20 minutes away), the enemy kinds of the small hunt scene per
// chapter and the scene's projectile and hit models. One asset, referred to by the panel.
//
// Checked when it loads (Problems() logged as errors with file and entry): at least one item
// roll with a positive weight, every roll naming an item, rates that are not negative, every
// enemy list with a positive weight on a kind that has a model, and at least one projectile
// and one hit model. Played anyway, a roll that can pick nothing yields nothing and a scene
// without models stays empty.

#include <memory>
#include <string>
#include <vector>

#include "data/ProgressValue.h"
#include "data/inventory/ItemExtractConfig.h"
#include "data/inventory/RandomWeightConfig.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/DataError.h"
#include "engine/data/Fields.h"

class CharacterItem;

// One weighted enemy kind of a chapter's list.
struct HuntEnemyConfig : RandomWeightConfig {
    engine::Ref<CharacterItem> item;

    static void describe(engine::FieldList<HuntEnemyConfig>& f);
};

// The enemy kinds of one chapter.
struct HuntEnemyPool {
    std::vector<HuntEnemyConfig> enemies;

    static void describe(engine::FieldList<HuntEnemyPool>& f);
};

class HuntConfig : public engine::Asset {
public:
    ProgressValue coinPerHour;
    ProgressValue expPerHour;
    std::vector<std::unique_ptr<ItemExtractConfig>> rewards;
    // One list per chapter; chapters past the last use the last.
    std::vector<HuntEnemyPool> poolEnemy;
    std::vector<engine::Ref<engine::ObjectTemplate>> projectiles;
    std::vector<engine::Ref<engine::ObjectTemplate>> prefabHit;

    // Rates at the best chapter (level = best chapter - 1), truncated to whole units.
    int CoinRate(int bestChapter) const;
    int ExpRate(int bestChapter) const;

    // Every fault, naming `file` and the entry; empty when the settings can be played.
    std::vector<engine::DataError> Problems(const std::string& file) const;

    // Checks the loaded settings and logs every problem.
    void onAfterLoad() override;

    static void describe(engine::FieldList<HuntConfig>& f);
};
