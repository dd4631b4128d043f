/*
 * Gathers the problems of both shop configurations into one list. The two halves are independent,
 * so a failure in the first does not hide those of the second, and an empty list means that
 * neither check found anything.
 */
#include "home/ShopContentCheck.h"

#include "data/GameConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "home/DailyShopConfig.h"
#include "home/EndlessTreasureConfig.h"

std::vector<engine::DataError> ShopContentCheck::CheckLoaded() {
    std::vector<engine::DataError> out;
    engine::AssetDatabase& assets = engine::AssetDatabase::current();
    if (const GameConfig* game = GameConfig::Instance().get()) {
        // The file name is looked up from the loaded object, so errors point at its real source.
        const std::string file = assets.fileOf(*game);
        if (const DailyShopConfig* shop = game->dailyShopConfig.get()) {
            // The path prefix places the shop's errors inside the game configuration's file.
            std::vector<engine::DataError> found = shop->Check(file, "/dailyShopConfig");
            out.insert(out.end(), found.begin(), found.end());
        } else {
            out.emplace_back(file, "/dailyShopConfig", "the daily shop has no settings");
        }
    } else {
        // With no object loaded there is no file to look up, so the type's name stands in for it.
        out.emplace_back("GameConfig", "", "no game configuration is loaded");
    }
    if (const EndlessTreasureConfig* chain = EndlessTreasureConfig::Instance().get()) {
        std::vector<engine::DataError> found = chain->Check(assets.fileOf(*chain));
        out.insert(out.end(), found.begin(), found.end());
    } else {
        out.emplace_back("EndlessTreasureConfig", "", "no endless offer chain is loaded");
    }
    return out;
}
