/*
 * Builds the world that the hub and manager tests share, then takes it down again. SetUp installs
 * the store and the analytics before it creates the items, the variables and the hub; a manager is
 * added when a test calls startManager, which leaves room to fill the store beforehand. The
 * services and the readiness flag are global, so TearDown puts them back for the next test.
 */
#include "data/HubTest.h"

#include "data/TrovekUtility.h"
#include "engine/platform/PlatformServices.h"
#include "data/inventory/ItemInstance.h"
#include "engine/scene/SceneObject.h"
#include "services/tracker/TrackerManager.h"

namespace hub_test {

void HubTest::SetUp() {
    DataTest::SetUp();
    // A new store per test, so that nothing saved by one test is loaded by another.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    auto recorder = std::make_shared<RecordingAnalytics>();
    // The installed services share ownership of the recorder and the fixture keeps a plain
    // pointer, which must not be used after the reset in TearDown.
    analytics = recorder.get();
    engine::PlatformServices::install({.analytics = recorder});
    PerformanceTracker::TrackerManager::IsReady = true;  // the currency reports pass the readiness gate

    CategoryItem& currency = category("Currency");
    coin = &item<BaseItem>("Coin", &currency);
    gem = &item<BaseItem>("Gem", &currency);
    energy = &item<BaseItem>("Energy", &currency);
    star = &item<BaseItem>("Star", &currency);

    levels = &assets().create<Trovek::LevelData>("LevelData");
    levels->zones.resize(3);
    levels->onAfterLoad();

    record = &variable<GameDataVariable>("MainGameData");
    record->initialValue(startingRecord());
    // The reset makes the live value from the initial one, so the starting record has to be set
    // before it.
    record->resetValue();
    currentChapter = &variable<engine::SharedVariable<int>>("CurrentChapter");
    currentSelectChapter = &variable<engine::SharedVariable<int>>("CurrentSelectChapter");
    currentWave = &variable<engine::SharedVariable<int>>("CurrentWave");
    countChestS = &variable<engine::SharedVariable<int>>("CountChestS");
    countChestGold = &variable<engine::SharedVariable<int>>("CountChestGold");
    chooseCharacter = &variable<engine::SharedVariable<std::string>>("ChooseCharacter");
    selectCharacter = &variable<engine::SharedVariable<std::string>>("SelectCharacter");
    mainGameInventory = &variable<InventoryVariable>("MainGameInventory");
    battleHero = &variable<CharacterInstanceSaveVariable>("MainCharacterData");

    hub = &assets().create<GlobalVariables>("GlobalVariables");
    hub->gameDataVariable = record;
    hub->currentChapter = currentChapter;
    hub->currentWave = currentWave;
    hub->choosenCharacter = chooseCharacter;
    hub->mainCharacterDataVariable = battleHero;
    hub->levelData = levels;
    // Called after the fields are wired, so that the hook sees a complete hub.
    hub->onAfterLoad();
}

void HubTest::TearDown() {
    DataTest::TearDown();
    engine::PlatformServices::reset();
    PerformanceTracker::TrackerManager::IsReady = false;
}

GameData HubTest::startingRecord() {
    GameData data;
    data.BestZone = 1;
    CharacterInstanceSave hero;
    hero.characterID = "Knight";
    hero.levelCharacter = 1;
    data.characterInventory.push_back(std::move(hero));
    ItemInstance stackData;
    // The stack is allocated anew on each call, so records from two calls share no stack and a
    // test may edit its own freely.
    data.mainGameInventory->slots.push_back(std::make_shared<SlotInventory>(
        "Coin", "Currency", 100, std::make_unique<ItemInstance>(stackData)));
    return data;
}

GameManager& HubTest::startManager(const std::string& name) {
    // Created inactive: start-up must not run until the fields below are set.
    engine::SceneObject& object = engine::SceneObject::create(name, false);
    GameManager& manager = object.addComponent<GameManager>();
    manager.GlobalVariables = hub;
    manager.gameDataVariable = record;
    manager.LevelData = levels;
    manager.chooseCharacter = chooseCharacter;
    manager.selectCharacter = selectCharacter;
    manager.mainGameInventory = mainGameInventory;
    manager.currentChapter = currentChapter;
    manager.currentSelectChapter = currentSelectChapter;
    manager.currentWave = currentWave;
    manager.countChestS = countChestS;
    manager.countChestGold = countChestGold;
    // Activation runs start-up before it returns, so the caller gets a manager that has already
    // loaded.
    object.setActive(true);
    return manager;
}

// Decodes a separate copy on each call, so changing the result affects neither the store nor the
// live record.
GameData HubTest::saved() { return store().load("MainGame", GameData{}); }

}  // namespace hub_test
