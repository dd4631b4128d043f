/*
 * Builds and takes down the world that the HUD tests run in, and gives them short ways to reach
 * its parts. SetUp puts an empty in-memory store in place and loads the content; start then brings
 * up the game manager and the HUD from templates in that content. The lookups part, hud, popup and
 * counter go through hudObject, so they work only after start has run. Store, platform services
 * and tracker flag are shared by the whole process, which is why TearDown puts them back. The
 * file-backed fixture wraps the same steps in a folder of its own and swaps in a database once the
 * base setup is done.
 */
#include "home/HudTest.h"

#include <unistd.h>

#include <atomic>

#include "data/CategoryItem.h"
#include "data/GameDataVariable.h"
#include "data/GameDatabase.h"
#include "data/TrovekUtility.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Error.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Sprite.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Text.h"
#include "framework/ui/ImageSpritePicker.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/TransitionLoading.h"
#include "services/tracker/TrackerManager.h"

namespace hud_test {

void HudTest::SetUp() {
    WorldTest::SetUp();
    // The store goes in before the content loads, so nothing saved by an earlier test can be read
    // back.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    loadContent();
}

void HudTest::TearDown() {
    // A test that expects a warning checks it and clears the log.
    for (const auto& line : log().lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    WorldTest::TearDown();
    // Drops what the test saved. For FileStoreHudTest this also takes the database out of use
    // before its folder is deleted.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    engine::PlatformServices::reset();
    PerformanceTracker::TrackerManager::IsReady = false;
}

void HudTest::loadContent() {
    auto recorder = std::make_shared<RecordingAnalytics>();
    // A plain observer: ownership stays with the shared pointer handed to the services, so this is
    // usable only while that recorder is installed.
    analytics = recorder.get();
    engine::PlatformServices::install({.analytics = recorder});
    PerformanceTracker::TrackerManager::IsReady = true;  // the currency reports pass the readiness gate
    auto& assets = engine::AssetDatabase::current();
    assets.loadFolder(TROVEK_CONTENT_DIR);
    auto* currency = assets.find<CategoryItem>("Currency");
    // Creates an item under the same string as asset name and ID, and also lists it in
    // GameDatabase, since lookups there do not go through the asset database. The ranks are above
    // 0, so shownLines adds a frame name for these items.
    auto add = [&](const char* id, int rank) {
        BaseItem& made = assets.create<BaseItem>(id);
        made.ID = id;
        made.categoryItem = currency;
        made.rank = rank;
        GameDatabase::Instance()->items.emplace_back(&made);
        return &made;
    };
    ore = add("Ore", 3);
    helmet = add("Helmet", 2);
}

void HudTest::start() {
    auto& assets = engine::AssetDatabase::current();
    assets.find<engine::ObjectTemplate>("GameManager")->instantiate();
    hudObject = &assets.find<engine::ObjectTemplate>("GlobalHUD")->instantiate();
    step();
}

void HudTest::bootHome() {
    engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
    engine::SaveStore::current().save("TutorialKey", std::string("Done"));
    // A failed ASSERT leaves only this method; the calling test carries on after it.
    ASSERT_TRUE(HomeSceneLoader::Boot());
    stepSeconds(6.5f);
    ASSERT_TRUE(HomeScene::InstanceRaw());
}

GlobalVariables& HudTest::hub() { return *GlobalVariables::Instance(); }
GameData& HudTest::record() { return hub().gameDataVariable->value(); }
Inventory& HudTest::inventory() { return *record().mainGameInventory; }

BaseItem& HudTest::item(const std::string& id) {
    auto* found = engine::AssetDatabase::current().find<BaseItem>(id);
    // Throwing with the id makes a misspelt name fail the test with a readable message instead of
    // a null dereference.
    if (!found) throw engine::Error("no item " + id);
    return *found;
}

engine::SceneObject& HudTest::part(const std::string& path) {
    engine::Transform* t = hudObject->transform().find(path);
    if (!t) throw engine::Error("no HUD part " + path);
    return t->sceneObject();
}

GlobalHUD& HudTest::hud() { return *hudObject->getComponent<GlobalHUD>(); }
GlobalRewardPanel& HudTest::popup() { return *part("RewardPopup").getComponent<GlobalRewardPanel>(); }
InventorySlotDisplay& HudTest::counter(const std::string& id) {
    return *part("Counters/" + id + "Counter").getComponent<InventorySlotDisplay>();
}

// Reads the cells rather than the raised event, so it checks what the player sees. A "Helmet" of
// quantity 1 and rank 2 gives "Helmet 1 RankFrame2"; an item of rank 0 gets no third word.
std::vector<std::string> HudTest::shownLines() {
    std::vector<std::string> out;
    for (ItemRewardUI* cell : popup().GetItemsActive()) {
        const ItemWithQuantity& line = *cell->Data();
        std::string text = line.item->ID + " " + cell->textQuantity->text();
        if (line.item->rank > 0) text += " " + cell->frame->Image()->sprite()->name();
        out.push_back(text);
    }
    return out;
}

void HudTest::raise(const std::string& title, std::vector<ItemWithQuantity> items, std::optional<std::string> placement,
                    std::function<void()> claimAction) {
    engine::EventBus::Raise(GlobalRewardEvent{title, std::move(claimAction), std::move(items), std::move(placement)});
}

// Reads the store, not the live record, so a test can tell what has really been written from what
// is only in memory.
GameData HudTest::saved() { return engine::SaveStore::current().load("MainGame", GameData{}); }

int HudTest::equipmentHeld(const Inventory& inventory) {
    int units = 0;
    for (CharacterEquipmentItem* i : GameDatabase::Instance()->GetItems<CharacterEquipmentItem>())
        units += inventory.GetQuantity(i);
    return units;
}

void FileStoreHudTest::SetUp() {
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for fixtures within one process.
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("trovek-" + prefix_ + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may be left from an earlier run.
    std::filesystem::remove_all(folder_);
    engine::DataDirectory::set(folder_);
    HudTest::SetUp();
    // Has to follow HudTest::SetUp, which installs an in-memory store and would replace the
    // database. The data directory must be set by now, as the file's path comes from it.
    reopen();
}

void FileStoreHudTest::TearDown() {
    HudTest::TearDown();
    engine::DataDirectory::set(std::nullopt);
    std::filesystem::remove_all(folder_);
}

// Swaps the store only; objects and records already in memory stay as they are.
void FileStoreHudTest::reopen() {
    engine::SaveStore::setCurrent(engine::SaveStore::open(engine::DataDirectory::databaseFile()));
}

}  // namespace hud_test
