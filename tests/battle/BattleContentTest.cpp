// The battle's content passes its check, and a bad entry is named.

#include <gtest/gtest.h>

#include <string>

#include "battle/BattleContentCheck.h"
#include "battle/BossModeConfig.h"
#include "battle/DungeonMineConfig.h"
#include "battle/LevelData.h"
#include "battle/RollWeapon.h"
#include "data/GameConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "support/WorldTest.h"

namespace {

using Trovek::BattleContentCheck;

class BattleContentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }
    // Whether some problem's message holds the text.
    static bool reported(const std::string& text) {
        for (const auto& problem : BattleContentCheck::CheckLoaded())
            if (std::string(problem.what()).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BattleContentTest, TheContentChecks) {
    for (const auto& problem : BattleContentCheck::CheckLoaded()) ADD_FAILURE() << problem.what();
    EXPECT_NO_THROW(BattleContentCheck::Check());

    const auto& levels = *Trovek::LevelData::Instance();
    ASSERT_EQ(levels.zones.size(), 2u);
    EXPECT_EQ(levels.rewards.size(), 3u);
    for (const auto& zone : levels.zones) {
        EXPECT_FALSE(zone.zoneId.empty());
        EXPECT_FALSE(zone.zoneName.value.empty());
        EXPECT_TRUE(zone.map.IsSet());
        EXPECT_EQ(zone.rewards.size(), 3u);
        bool boss = false;
        for (const auto& loop : zone.waves.back().spawnLoopInfos)
            for (const auto& e : loop.randomEnemy.elements) boss |= e.value.characterID.find("Boss") != std::string::npos;
        EXPECT_TRUE(boss) << zone.zoneId << ": a boss in the last wave";
    }
    const auto& mine = *Trovek::DungeonMineConfig::Instance();
    EXPECT_EQ(mine.levels.size(), 6u);
    EXPECT_FALSE(mine.fortuneRewards.empty());
    ASSERT_EQ(GameConfig::Instance()->bossModeConfigs.size(), 1u);
}

TEST_F(BattleContentTest, ABadEntryIsNamedWithItsFile) {
    auto& levels = *Trovek::LevelData::Instance();
    levels.zones[1].waves[2].spawnLoopInfos[0].randomEnemy.elements[0].value.characterID = "Gobln";
    EXPECT_TRUE(reported("game/LevelData.json: /zones/1/waves/2/spawnLoopInfos/0/randomEnemy/elements/0/value/"
                         "characterID: no fighter kind \"Gobln\""));
    levels.zones[0].waves[0].spawnLoopInfos.clear();
    EXPECT_TRUE(reported("/zones/0/waves/0: a wave without enemies can never end"));
    levels.zones[0].waves[1].spawnLoopInfos[0].intervalTime = {2, 1};
    EXPECT_TRUE(reported("/zones/0/waves/1/spawnLoopInfos/0/intervalTime: a wait range"));

    auto& mine = *Trovek::DungeonMineConfig::Instance();
    mine.levels[3].waves.resize(5);
    EXPECT_TRUE(reported("battle/DungeonMineConfig.json: /levels/3/waves: 5 waves; it needs at least 6"));

    Trovek::RollWeapon::Instance()->DropWeaponRate.pop_back();
    EXPECT_TRUE(reported("/DropWeaponRate: rates for 1 of 2 chapters"));

    GameConfig::Instance()->bossModeConfigs[0]->botName.resize(10);
    EXPECT_TRUE(reported("game/GameConfig.json: /bossModeConfigs/0/botName: 10 bot names"));
    EXPECT_THROW(BattleContentCheck::Check(), engine::DataError);
}

}  // namespace
