/*
 * Turns the designer's hunt settings into whole hourly rates and checks them once after loading.
 * Problems() walks the rates, item rolls, enemy lists and models in turn and gathers an error for
 * each fault instead of stopping at the first, and onAfterLoad() logs what it returns. Both rate
 * getters share one truncating helper.
 */
#include "home/HuntConfig.h"

#include <cmath>

#include "combat/fighter/CharacterItem.h"
#include "data/inventory/SimpleItemExtractConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"

namespace {

int truncatedRate(const ProgressValue& rate, int bestChapter) {
    // Levels count from 0 while chapters count from 1, so best chapter 1 reads level 0.
    const double value = rate.GetValueLevel(bestChapter - 1);
    // The order matters: a value that is not finite, zero or negative gives 0, and the cap of 1e9
    // keeps the cast inside an int. A rate of 12.9 becomes 12.
    return std::isfinite(value) && value > 0 ? static_cast<int>(std::min(value, 1e9)) : 0;
}

}  // namespace

void HuntEnemyConfig::describe(engine::FieldList<HuntEnemyConfig>& f) {
    f.base<RandomWeightConfig>();
    f.field("item", &HuntEnemyConfig::item);
}

void HuntEnemyPool::describe(engine::FieldList<HuntEnemyPool>& f) { f.field("enemies", &HuntEnemyPool::enemies); }

int HuntConfig::CoinRate(int bestChapter) const { return truncatedRate(coinPerHour, bestChapter); }
int HuntConfig::ExpRate(int bestChapter) const { return truncatedRate(expPerHour, bestChapter); }

std::vector<engine::DataError> HuntConfig::Problems(const std::string& file) const {
    std::vector<engine::DataError> out;
    const std::string entry = "hunt settings \"" + name() + "\": ";
    for (const auto& [path, rate] : {std::pair{"/coinPerHour", &coinPerHour}, std::pair{"/expPerHour", &expPerHour}}) {
        const double at1 = rate->GetValueLevel(0);
        if (!std::isfinite(at1) || at1 < 0) out.emplace_back(file, path, entry + "the rate must not be negative");
    }
    bool positive = false;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const ItemExtractConfig* roll = rewards[i].get();
        const std::string at = "/rewards/" + std::to_string(i);
        if (!roll) {
            out.emplace_back(file, at, entry + "an item roll is empty");
            continue;
        }
        // One usable weight is enough for the whole list, so single rolls may have weight 0.
        if (roll->weight > 0 && std::isfinite(roll->weight)) positive = true;
        // Only this kind of roll has its item looked at; other kinds pass with just the weight
        // test.
        if (const auto* simple = dynamic_cast<const SimpleItemExtractConfig*>(roll); simple && !simple->item)
            out.emplace_back(file, at + "/item", entry + "an item roll names no item");
    }
    if (!positive) out.emplace_back(file, "/rewards", entry + "needs at least one item roll with a positive weight");
    if (poolEnemy.empty()) out.emplace_back(file, "/poolEnemy", entry + "needs an enemy list for chapter 1");
    for (size_t c = 0; c < poolEnemy.size(); ++c) {
        // Paths count from 0 and messages from 1: "/poolEnemy/0" is reported as chapter 1.
        const std::string at = "/poolEnemy/" + std::to_string(c);
        bool any = false;
        for (size_t e = 0; e < poolEnemy[c].enemies.size(); ++e) {
            const HuntEnemyConfig& enemy = poolEnemy[c].enemies[e];
            if (enemy.weight > 0) any = true;
            // Tested for enemies of weight 0 too, although they do not help the list pass the
            // weight test.
            if (!enemy.item || !enemy.item->Model())
                out.emplace_back(file, at + "/enemies/" + std::to_string(e) + "/item",
                                 entry + "an enemy needs a kind with a model");
        }
        // An empty enemy list ends up here as well, since nothing set the flag.
        if (!any)
            out.emplace_back(file, at,
                             entry + "the enemy list of chapter " + std::to_string(c + 1) +
                                 " needs an enemy with a positive weight");
    }
    for (const auto& [path, list] : {std::pair{"/projectiles", &projectiles}, std::pair{"/prefabHit", &prefabHit}}) {
        if (list->empty()) out.emplace_back(file, path, entry + "needs at least one model");
        for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i])
                out.emplace_back(file, std::string(path) + "/" + std::to_string(i), entry + "a model is missing");
    }
    return out;
}

void HuntConfig::onAfterLoad() {
    const std::vector<engine::DataError> problems = Problems(engine::AssetDatabase::current().fileOf(*this));
    // The problems are only logged; the settings stay loaded and usable.
    for (const engine::DataError& e : problems) engine::Log::error(e.what());
}

// Problems() builds its paths from these same names, so a renamed field must be renamed there too.
void HuntConfig::describe(engine::FieldList<HuntConfig>& f) {
    f.field("coinPerHour", &HuntConfig::coinPerHour);
    f.field("expPerHour", &HuntConfig::expPerHour);
    f.field("rewards", &HuntConfig::rewards);
    f.field("poolEnemy", &HuntConfig::poolEnemy);
    f.field("projectiles", &HuntConfig::projectiles);
    f.field("prefabHit", &HuntConfig::prefabHit);
}

ENGINE_KIND(HuntConfig);
