/*
 * Gathers content problems into one list instead of stopping at the first. The game config is
 * tested first, then each hero of the collection in turn, with HeroBluePrintItem::Of giving the
 * reverse link from blueprint to hero. Content is only read here; the caller decides what to do
 * with the list, which is empty when no problem was found.
 */
#include "heroes/HeroContentCheck.h"

#include <string>

#include "combat/fighter/CharacterCollection.h"
#include "data/GameConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "heroes/HeroBluePrintItem.h"

namespace {

constexpr size_t RankCount = 6;

// Adds one error per row without an item. The path carries the row's zero-based index, so a bad
// second row of /priceUpgradeHero is reported at /priceUpgradeHero/1/item.
void checkRows(std::vector<engine::DataError>& out, const std::string& file, const std::string& path,
               const std::vector<PriceConfig>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].item)
            out.emplace_back(file, path + "/" + std::to_string(i) + "/item", "a price row needs an item");
}

}  // namespace

std::vector<engine::DataError> HeroContentCheck::CheckLoaded() {
    std::vector<engine::DataError> out;
    engine::AssetDatabase& assets = engine::AssetDatabase::current();
    if (const GameConfig* config = GameConfig::Instance().get()) {
        const std::string file = assets.fileOf(*config);
        // A rank is used as the index into limitLevel, so six entries are the minimum; longer
        // lists pass.
        if (config->limitLevel.size() < RankCount)
            out.emplace_back(
                file, "/limitLevel",
                "needs a level cap for each rank 0 to 5, has " + std::to_string(config->limitLevel.size()));
        checkRows(out, file, "/priceUpgradeHero", config->priceUpgradeHero);
    }
    for (const engine::Ref<CharacterItem>& ref : CharacterCollection::Instance().items()) {
        const CharacterItem* hero = ref.get();
        if (!hero) continue;
        const std::string file = assets.fileOf(*hero);
        const std::string entry = "hero \"" + hero->ID + "\": ";
        if (!hero->upgradeConfig) {
            out.emplace_back(file, "/upgradeConfig", entry + "no upgrade settings");
        } else {
            checkRows(out, file, "/upgradeConfig/upgradePrice", hero->upgradeConfig->upgradePrice);
            if (!hero->upgradeConfig->unlockPrice.item)
                out.emplace_back(file, "/upgradeConfig/unlockPrice/item", entry + "the unlock price needs an item");
        }
        if (!HeroBluePrintItem::Of(hero->ID))
            out.emplace_back(file, "", entry + "no HeroBluePrintItem names it as mainHero");
    }
    return out;
}
