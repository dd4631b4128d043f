// The board's rate entry of a chapter and wave, by mode.

#include <gtest/gtest.h>

#include <memory>

#include "battle/BossModeConfig.h"
#include "battle/DungeonMineConfig.h"
#include "battle/RollWeapon.h"
#include "data/GameConfig.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "support/WorldTest.h"

namespace {

using Trovek::RatePerChapter;
using Trovek::RatePerWave;
using Trovek::RollWeapon;

RatePerChapter chapter(std::initializer_list<int> from) {
    RatePerChapter c;
    for (int f : from) {
        RatePerWave entry;
        entry.waveIndexFrom = f;
        entry.slot = 100 + f;  // tells the entries apart
        c.RatePerWave.push_back(entry);
    }
    return c;
}

class RollWeaponTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& assets = engine::AssetDatabase::current();
        hub = &assets.create<GlobalVariables>("Hub");
        hub->onAfterLoad();
        rates = &assets.create<RollWeapon>("Rates");
        rates->DropWeaponRate = {chapter({0, 5}), chapter({2, 6})};
    }
    int slotFor(int chapterIndex, int wave) const { return rates->GetTargetRatePerWave(chapterIndex, wave).slot; }

    GlobalVariables* hub = nullptr;
    RollWeapon* rates = nullptr;
};

TEST_F(RollWeaponTest, AWaveUsesTheLatestEntryItHasReached) {
    struct Case {
        int chapter, wave, slot;
    };
    const Case cases[] = {{0, 0, 100}, {0, 4, 100}, {0, 5, 105}, {0, 9, 105},
                          {1, 1, 102}, {1, 2, 102}, {1, 5, 102}, {1, 7, 106}};
    for (const Case& c : cases) EXPECT_EQ(slotFor(c.chapter, c.wave), c.slot) << c.chapter << "/" << c.wave;
}

TEST_F(RollWeaponTest, AMissingChapterIsLoggedAndAnswersTheDefault) {
    rates->DropWeaponRate.push_back(RatePerChapter{});
    for (int chapterIndex : {-1, 2, 3}) {
        const RatePerWave& entry = rates->GetTargetRatePerWave(chapterIndex, 1);
        EXPECT_EQ(entry.slot, 0);
        EXPECT_FALSE(entry.rollCard);
        EXPECT_EQ(entry.rateWeapon.elements.size(), 3u);
    }
    EXPECT_EQ(log().count(engine::LogLevel::Error), 3u);
}

TEST_F(RollWeaponTest, TheMineUsesItsLevelsTableAndTheDuelItsVariant) {
    auto& assets = engine::AssetDatabase::current();
    auto& mine = assets.create<Trovek::DungeonMineConfig>("Mine");
    mine.onAfterLoad();
    mine.DropWeaponRateModeMine = {chapter({0}), chapter({0, 3})};
    hub->battleMode(BattleMode::Mine);
    TrovekUtility::LevelChallenge(1);
    EXPECT_EQ(slotFor(0, 4), 103) << "the mine level, not the chapter";
    EXPECT_EQ(&rates->DropWeaponRateProp(), &mine.DropWeaponRateModeMine);

    auto& config = assets.create<GameConfig>("Config");
    config.onAfterLoad();
    auto variant = std::make_shared<Trovek::BossModeConfig>();
    variant->rateDropWeapon.slot = 9;
    config.bossModeConfigs = {std::make_shared<Trovek::BossModeConfig>(), variant};
    hub->battleMode(BattleMode::Boss);
    TrovekUtility::VarientBoss(1);
    EXPECT_EQ(slotFor(0, 3), 9);
    hub->battleMode(BattleMode::Normal);
    EXPECT_EQ(slotFor(0, 3), 100);
}

}  // namespace
