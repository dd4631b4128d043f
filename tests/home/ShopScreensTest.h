#pragma once
// Fixture for the daily shop and the endless offer chain: the content's screens on a save
// store in a file (so a test can end the run and start the next one on what was written),
// the device clock set by the test (the game clock follows it plus its offset), a video
// stand-in, and settings whose rolls a test can tell apart:
// - shop rules 0..4: 100 "Coin" for 10..19 gems, 5 "Energy" for 100..199 coins, 1 "Key2" for
//   300..399 coins, 2 "UpgradeScroll" for 5 gems, 50 "Exp" for 50..59 coins; the pool: 1
//   "Key3" for 100..199 gems or 10 "Gem" for 500..599 coins;
// - two endless groups whose packs give "Key3" 1 to 6 (group g, pack p: 1 + 3g + p).

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/GameConfig.h"
#include "data/TrovekUtility.h"
#include "data/inventory/SimpleItemExtractConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EventBus.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "home/ButtonBuy.h"
#include "home/DailyShop.h"
#include "home/DailyShopConfig.h"
#include "home/EndlessTreasure.h"
#include "home/EndlessTreasureConfig.h"
#include "home/HudTest.h"
#include "home/RewardedVideo.h"
#include "home/ShowToastEvent.h"

namespace hud_test {

class ShopScreensTest : public FileStoreHudTest {
protected:
    ShopScreensTest() : FileStoreHudTest("shops") {}
    void SetUp() override {
        FileStoreHudTest::SetUp();
        run();
    }
    void TearDown() override {
        toasts.reset();
        FileStoreHudTest::TearDown();
    }

    // The process ends (no claim, nothing more written) and the next run starts at the same time.
    void restart() {
        toasts.reset();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        resetWorld();
        reopen();
        loadContent();
        run();
    }
    void at(engine::DateTime time) {
        now_ = time;
        deviceClock().set(time);
    }

    static ShopConfigElement rule(const std::string& id, int quantity, const std::string& currency, int from, int to) {
        auto roll = std::make_shared<SimpleItemExtractConfig>();
        roll->weight = 0;
        roll->item = engine::AssetDatabase::current().find<BaseItem>(id);
        roll->randomQuantity = {quantity, quantity};
        ShopConfigElement r;
        r.reward = roll;
        r.item = engine::AssetDatabase::current().find<BaseItem>(currency);
        r.priceFrom = from;
        r.priceTo = to;
        return r;
    }
    static std::shared_ptr<DailyShopConfig> shopRules() {
        auto config = std::make_shared<DailyShopConfig>();
        config->dailySlots = {rule("Coin", 100, "Gem", 10, 20), rule("Energy", 5, "Coin", 100, 200),
                              rule("Key2", 1, "Coin", 300, 400), rule("UpgradeScroll", 2, "Gem", 5, 5),
                              rule("Exp", 50, "Coin", 50, 60)};
        config->lastSlotRandom = {rule("Key3", 1, "Gem", 100, 200), rule("Gem", 10, "Coin", 500, 600)};
        config->countAds = 3;
        return config;
    }
    static std::vector<EndlessTreasureData> chainGroups(int groups) {
        std::vector<EndlessTreasureData> out;
        BaseItem* key = engine::AssetDatabase::current().find<BaseItem>("Key3");
        for (int g = 0; g < groups; ++g) {
            EndlessTreasureData group;
            for (int p = 0; p < 3; ++p) {
                RewardConfig reward;
                reward.item = key;
                reward.quantity = 1 + 3 * g + p;
                EndlessPack& pack = p == 0 ? group.reward1 : p == 1 ? group.reward2 : group.reward3;
                pack.rewards = {reward};
            }
            out.push_back(group);
        }
        return out;
    }

    DailyShop& shop() { return *shopObject->transform().find("Panel")->sceneObject().getComponent<DailyShop>(); }
    EndlessTreasure& endless() { return *endlessObject->getComponent<EndlessTreasure>(); }
    engine::SceneObject& shopPart(const std::string& path) { return shopObject->transform().find(path)->sceneObject(); }
    engine::SceneObject& endlessPart(const std::string& path) {
        return endlessObject->transform().find(path)->sceneObject();
    }
    static void press(engine::SceneObject& object) { object.getComponent<engine::Button>()->onClick.invoke(); }
    void openShop() {
        press(shopPart("Icon"));
        step();
    }
    void closeShop() {
        press(shopPart("Panel/Close"));
        step();
    }
    ButtonBuy& buyButton(int cell) {
        return *shopPart("Panel/Cells/Cell" + std::to_string(cell) + "/Buy").getComponent<ButtonBuy>();
    }
    bool soldShown(int cell) { return shopPart("Panel/Cells/Cell" + std::to_string(cell) + "/Sold").activeSelf(); }
    std::string refreshLabel() { return shopPart("Panel/Refresh/Label").getComponent<engine::Text>()->text(); }
    bool refreshEnabled() { return shopPart("Panel/Refresh").getComponent<engine::Button>()->interactable(); }
    std::vector<ShopElementShop> storedRow() {
        return engine::SaveStore::current().load("DailyShop", std::vector<ShopElementShop>{});
    }

    // The endless screen's cells in order (their pack's first reward quantity), as shown.
    std::vector<EndlessPackUI*> packs() { return endless().GetItemsActive(); }
    void claimPack(int index) { packs().at(static_cast<size_t>(index))->Claim(); }
    std::vector<int> shownPacks() {
        std::vector<int> out;
        for (EndlessPackUI* cell : packs()) out.push_back(cell->Data()->rewards.at(0).quantity);
        return out;
    }
    int stored(const char* key) { return engine::SaveStore::current().load(key, -1); }
    void claimPopup() {
        popup().Claim();
        stepSeconds(0.05f);
    }
    int held(const std::string& id) { return inventory().GetQuantity(&item(id)); }
    void setHeld(const std::string& id, int quantity) { inventory().SetQuantity(&item(id), quantity); }

    std::unique_ptr<Toasts> toasts;
    int videos = 0;
    bool adReady = true;
    engine::SceneObject* shopObject = nullptr;
    engine::SceneObject* endlessObject = nullptr;

private:
    void run() {
        deviceClock().set(now_);
        GameConfig::Instance()->dailyShopConfig = shopRules();
        EndlessTreasureConfig::Instance()->data = chainGroups(2);
        start();
        toasts = std::make_unique<Toasts>();
        RewardedVideo::Replace([this](std::function<void()> success, std::optional<std::string>) {
            ++videos;
            if (adReady) success();
        });
        engine::SceneObject& home = engine::SceneObject::create("HomeObject");
        auto& assets = engine::AssetDatabase::current();
        shopObject = &assets.find<engine::ObjectTemplate>("DailyShop")->instantiate(&home.transform());
        endlessObject = &assets.find<engine::ObjectTemplate>("EndlessTreasure")->instantiate(&home.transform());
        step();
    }

    engine::DateTime now_ = engine::DateTime(2026, 3, 10, 10, 0, 0);  // a Tuesday
};

}  // namespace hud_test
