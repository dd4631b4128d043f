// The game's configured hub, starting record and manager, as loaded from content.

#include <gtest/gtest.h>

#include <memory>

#include "battle/LevelData.h"
#include "data/GameConfig.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/IChapterProgress.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/storage/SaveStore.h"
#include "heroes/InventoryVariable.h"
#include "home/DailyShopConfig.h"
#include "engine/platform/IAnalyticsService.h"
#include "engine/platform/PlatformServices.h"
#include "services/tracker/TrackerManager.h"
#include "support/WorldTest.h"

namespace {

// Counts events and ignores their names and parameters, so a test can tell how many were sent but
// not which.
class Recorder : public engine::IAnalyticsService {
public:
    int events = 0;
    void logEvent(std::string_view, const std::vector<engine::AnalyticsParameter>&) override { ++events; }
    void setUserId(std::string_view) override {}
    void setUserProperty(std::string_view, std::string_view) override {}
};

class GameContentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // An empty store in memory makes the player a new one and keeps the test away from real
        // saves. It must be in place before the manager is instantiated.
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        auto r = std::make_shared<Recorder>();
        // The raw pointer does not own the recorder. The installed services keep it alive after
        // this function returns, until TearDown resets them.
        recorder = r.get();
        engine::PlatformServices::install({.analytics = r});
        PerformanceTracker::TrackerManager::IsReady = true;
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }
    void TearDown() override {
        // The world goes first, so objects that are being destroyed can still reach the platform
        // services.
        WorldTest::TearDown();
        engine::PlatformServices::reset();
        // The flag is static and would otherwise stay set for the tests that follow in the same
        // process.
        PerformanceTracker::TrackerManager::IsReady = false;
    }
    Recorder* recorder = nullptr;
};

TEST_F(GameContentTest, ANewPlayerStartsFromTheConfiguredRecord) {
    auto* manager = engine::AssetDatabase::current().find<engine::ObjectTemplate>("GameManager");
    ASSERT_NE(manager, nullptr);
    manager->instantiate();
    // One frame has to pass after instantiation before the hub and the manager are read.
    step();

    auto hub = GlobalVariables::Instance();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(GameManager::InstanceRaw());
    const GameData& record = hub->gameDataVariable->value();
    EXPECT_EQ(record.BestZone, 1);
    EXPECT_EQ(hub->currentChapter->value(), 1);
    // Without a chapter source this would read 0, so 1 also shows that starting the game has
    // installed one.
    EXPECT_EQ(IChapterProgress::chapter(), 1);
    EXPECT_EQ(GameManager::InstanceRaw()->selectCharacter->rawValue(), "Knight");
    EXPECT_EQ(hub->Coin(), 100);
    EXPECT_EQ(hub->Energy(), 30);
    EXPECT_TRUE(record.ZoneInfoSave.IsZoneUnlock(0));
    EXPECT_EQ(GameManager::InstanceRaw()->mainGameInventory->value(), record.mainGameInventory);

    auto config = GameConfig::Instance();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxEnergy, 30);
    EXPECT_EQ(config->tierUpgradeChance.elements.size(), 3u);
    ASSERT_NE(config->dailyShopConfig, nullptr);
    EXPECT_EQ(config->dailyShopConfig->countAds, 3);
    EXPECT_EQ(Trovek::LevelData::Instance()->zones.size(), 2u);
    // The configured experience curve agrees with the default exp formula at level 3: 4 times 3
    // squared is 36.
    EXPECT_EQ(config->expProgress.GetValueLevel(3), 36);

    GameManager::AddItem("Coin", "Currency", 25, "Victory");
    // Read back from the store and not from the hub, so the 100 starting coins plus 25 must
    // already have been saved when AddItem returns. The empty GameData is the fallback for a
    // missing record and would not give 125.
    EXPECT_EQ(engine::SaveStore::current().load("MainGame", GameData{}).Coin(), 125);
    EXPECT_EQ(recorder->events, 1);
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log().count(engine::LogLevel::Error), 0u);
}

}  // namespace
