// The battle's content passes its check, and a bad entry is named.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/BattleContentCheck.h"
#include "battle/BossModeConfig.h"
#include "battle/DungeonMineConfig.h"
#include "battle/LevelData.h"
#include "battle/RollWeapon.h"
#include "battle/SlotConfig.h"
#include "battle/SlotUnlockDefaultSO.h"
#include "battle/WeaponConfig.h"
#include "data/GameConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "support/WorldTest.h"

namespace {

using Trovek::BattleContentCheck;

// Loads the content folder into the test world's asset database and tests the battle's content
// check in two ways: as loaded, where no problem may come up, and after single values are spoiled
// in memory, where a message must name the file and the path of the entry. The spoiled objects are
// the live configs the check reads, so an edit shows at the next call. Edits within a test pile
// up, and each expectation looks only for its own text among the problems that are there by then.
class BattleContentTest : public testing_support::WorldTest {
protected:
    // The folder is loaded again before each test, because the tests below change loaded entries
    // in place.
    void SetUp() override {
        WorldTest::SetUp();
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }
    // Whether some problem's message holds the text.
    static bool reported(const std::string& text) {
        // The whole check runs again on each call, so it sees every edit made since the last one.
        for (const auto& problem : BattleContentCheck::CheckLoaded())
            if (std::string(problem.what()).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BattleContentTest, TheContentChecks) {
    // Each problem becomes a failure of its own and does not stop the loop, so one run lists them
    // all.
    for (const auto& problem : BattleContentCheck::CheckLoaded()) ADD_FAILURE() << problem.what();
    EXPECT_NO_THROW(BattleContentCheck::Check());

    const auto& levels = *Trovek::LevelData::Instance();
    // The exact counts pin the present content: adding a zone, a reward or a mine level means
    // changing the numbers here.
    ASSERT_EQ(levels.zones.size(), 2u);
    EXPECT_EQ(levels.rewards.size(), 3u);
    for (const auto& zone : levels.zones) {
        EXPECT_FALSE(zone.zoneId.empty());
        EXPECT_FALSE(zone.zoneName.value.empty());
        EXPECT_TRUE(zone.map.IsSet());
        EXPECT_EQ(zone.rewards.size(), 3u);
        bool boss = false;
        // Only the last wave is searched, so every zone needs at least one wave for back(). An ID
        // such as "GoblinBoss" counts, and the capital B matters.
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
    // The indices are zero-based and come back unchanged in the expected path: zones[1] is
    // /zones/1, the second zone.
    levels.zones[1].waves[2].spawnLoopInfos[0].randomEnemy.elements[0].value.characterID = "Gobln";
    EXPECT_TRUE(reported("game/LevelData.json: /zones/1/waves/2/spawnLoopInfos/0/randomEnemy/elements/0/value/"
                         "characterID: no fighter kind \"Gobln\""));
    levels.zones[0].waves[0].spawnLoopInfos.clear();
    EXPECT_TRUE(reported("/zones/0/waves/0: a wave without enemies can never end"));
    // The first bound, 2, lies above the second, 1, so no wait fits between them.
    levels.zones[0].waves[1].spawnLoopInfos[0].intervalTime = {2, 1};
    EXPECT_TRUE(reported("/zones/0/waves/1/spawnLoopInfos/0/intervalTime: a wait range"));

    auto& mine = *Trovek::DungeonMineConfig::Instance();
    mine.levels[3].waves.resize(5);
    EXPECT_TRUE(reported("battle/DungeonMineConfig.json: /levels/3/waves: 5 waves; it needs at least 6"));

    // The content has two zones and so needs two sets of rates; taking one off gives the "1 of 2"
    // in the message.
    Trovek::RollWeapon::Instance()->DropWeaponRate.pop_back();
    EXPECT_TRUE(reported("/DropWeaponRate: rates for 1 of 2 chapters"));

    GameConfig::Instance()->bossModeConfigs[0]->botName.resize(10);
    EXPECT_TRUE(reported("game/GameConfig.json: /bossModeConfigs/0/botName: 10 bot names"));
    EXPECT_THROW(BattleContentCheck::Check(), engine::DataError);
}

TEST_F(BattleContentTest, ABadWheelSliceIsNamedWithItsFile) {
    auto& mine = *Trovek::DungeonMineConfig::Instance();
    // Three slices get one fault each, and all three must be reported together, so the check may
    // not stop at the first problem.
    mine.fortuneRewards[1].reward.item = nullptr;
    mine.fortuneRewards[2].reward.quantity = -1;
    mine.fortuneRewards[3].rate = -4;
    EXPECT_TRUE(reported("battle/DungeonMineConfig.json: /fortuneRewards/1/reward/item: no prize item"));
    EXPECT_TRUE(reported("/fortuneRewards/2/reward/quantity: a prize cannot be negative"));
    EXPECT_TRUE(reported("/fortuneRewards/3/rate: a chance cannot be negative"));
    // This also overwrites the -4 from above. With every rate at 0 no slice could be drawn, which
    // is a problem of the list and not of one slice.
    for (auto& slice : mine.fortuneRewards) slice.rate = 0;
    EXPECT_TRUE(reported("battle/DungeonMineConfig.json: /fortuneRewards: no slice has a chance above 0"));
    mine.fortuneRewards.clear();
    mine.levels.clear();
    EXPECT_TRUE(reported("/fortuneRewards: no wheel slices"));
    EXPECT_TRUE(reported("battle/DungeonMineConfig.json: /levels: no mine levels"));
}

TEST_F(BattleContentTest, TheBoardContentHoldsWhatTheBoardNeeds) {
    using Sabrel::UI::Battle::InteractableObjectType;
    using Sabrel::UI::Battle::WeaponConfig;
    auto& assets = engine::AssetDatabase::current();
    std::set<InteractableObjectType> rarities;
    int roots = 0;
    for (WeaponConfig* weapon : assets.all<WeaponConfig>()) {
        // Higher levels name their root in parentWeapon and are skipped here; they are reached
        // through GetWeaponLevel below.
        if (weapon->parentWeapon) continue;
        ++roots;
        rarities.insert(weapon->Rarity);
        for (int level = 0; level <= 3; ++level) {
            const WeaponConfig* config = weapon->GetWeaponLevel(level);
            EXPECT_EQ(config->Level(), level) << weapon->ID;
            EXPECT_FALSE(config->abilities.empty()) << config->ID;
        }
        EXPECT_GT(weapon->GetStatValue("Attack", 0), 0) << weapon->ID;
        EXPECT_GT(weapon->GetStatValue("CoolDown", 0), 0) << weapon->ID;
        EXPECT_NE(weapon->VisualBackgroundAdsProp(), nullptr) << weapon->ID;
        EXPECT_NE(weapon->GetClip("Drop"), nullptr) << weapon->ID;
    }
    // Four roots share three rarities, so two of them have the same one.
    EXPECT_EQ(roots, 4);
    EXPECT_EQ(rarities.size(), 3u) << "one root per rarity the first chapter rolls";
    std::set<size_t> sizes;
    for (auto* slot : assets.all<Sabrel::UI::Battle::SlotConfig>()) sizes.insert(slot->SlotCoordinate.size());
    // The set drops duplicates: each of the sizes 1, 2 and 3 must occur, and no other size may.
    EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
    const auto cells = assets.all<Sabrel::UI::Battle::SlotUnlockDefaultSO>();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_GE(cells[0]->queueOpen.size(), 10u);
    for (const auto& chapter : Trovek::RollWeapon::Instance()->DropWeaponRate)
        for (const auto& rate : chapter.RatePerWave) EXPECT_FALSE(rate.rollMine);  // chapters roll no mine
}

TEST_F(BattleContentTest, ABadBoardEntryIsNamedWithItsFileAndId) {
    using Sabrel::UI::Battle::WeaponConfig;
    auto& assets = engine::AssetDatabase::current();
    WeaponConfig* crossbow = assets.find<WeaponConfig>("Crossbow");
    ASSERT_TRUE(crossbow);
    // The pointer is kept to put the level back later. Only the list entry goes; the asset stays
    // loaded, so the check can still report that Crossbow_3 names a parent that does not list it.
    WeaponConfig* third = crossbow->subWeapon.back().get();
    crossbow->subWeapon.pop_back();
    EXPECT_TRUE(reported("combat/Weapons.json: Crossbow/subWeapon: 2 higher levels; a root needs exactly 3"));
    EXPECT_TRUE(reported("battle/Board.json: Crossbow_3/parentWeapon: its parent \"Crossbow\" does not list it"));
    // The count is three again, so only the foreign parent of the new entry is wrong.
    crossbow->subWeapon.emplace_back(assets.find<WeaponConfig>("ArcaneTome_3"));
    EXPECT_TRUE(reported("Crossbow/subWeapon/2: level \"ArcaneTome_3\" has parentWeapon \"ArcaneTome\""));
    // Putting the real third level back gives the next edits a whole Crossbow family to start
    // from.
    crossbow->subWeapon.back() = third;

    // Only the level gains a cell while its root keeps the old shape, so the two no longer match.
    third->SlotCoordinate.push_back({1, 0});
    EXPECT_TRUE(reported("Crossbow_3/SlotCoordinate: a level covers the same cells as its root"));
    crossbow->weightInventory = 0;
    EXPECT_TRUE(reported("Crossbow/weightInventory: a weapon needs weightInventory 1"));
    assets.find<WeaponConfig>("Weapon21")->SlotCoordinate.pop_back();
    EXPECT_TRUE(reported("Weapon21/SlotCoordinate: the starting weapon must cover exactly the cells 11 and 16"));
    for (WeaponConfig* weapon : assets.all<WeaponConfig>()) weapon->LevelUnlockWeapon = 2;
    EXPECT_TRUE(reported("no root weapon is offered at chapter 1"));

    // The loaded queue has twelve cells, so the added one gets index 12 in the message.
    assets.all<Sabrel::UI::Battle::SlotUnlockDefaultSO>()[0]->queueOpen.push_back(35);
    EXPECT_TRUE(reported("SlotUnlockDefault/queueOpen/12: cell 35 is outside the board"));
    // SlotPiece1 grows to a second cell, so when a rate then asks for a piece of one cell, no
    // config of that size is left.
    assets.find<Sabrel::UI::Battle::SlotConfig>("SlotPiece1")->SlotCoordinate.push_back({1, 1});
    Trovek::RollWeapon::Instance()->DropWeaponRate[0].RatePerWave[0].slot = 1;
    EXPECT_TRUE(reported("can deal a slot piece of 1 cells but no SlotConfig has that size"));
    Trovek::RollWeapon::Instance()->DropWeaponRate[1].RatePerWave[2].rateWeapon.elements = {{7, 3}, {1, 0}};
    EXPECT_TRUE(reported("game/LevelData.json: /DropWeaponRate/1/RatePerWave/2/rateWeapon: no offer type"));
}

}  // namespace
