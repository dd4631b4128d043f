// The dungeon mine in battle: the level after a win (a replay leaves it), the level index
// capped at the last level, and the fortune wheel: its draw, its prize offered without a
// grant, a package prize opened and merged, the claim adding to the loot and going on, and
// what the save file holds around the claim.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BattleTest.h"
#include "battle/DungeonCoinFortuneWheel.h"
#include "battle/DungeonMineConfig.h"
#include "battle/EndWaveEvent.h"
#include "battle/MineProgress.h"
#include "battle/PopupVictory.h"
#include "data/GameDatabase.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemPackage.h"
#include "data/inventory/SimpleItemExtractConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "framework/ui/SpinWheel.h"
#include "framework/ui/UIElement.h"
#include "heroes/InventoryVariable.h"
#include "home/GlobalRewardEvent.h"

namespace {

using battle_test::BattleTest;
using battle_test::Recorder;
using RPG::Scripts::Inventory::BaseItem;
using Trovek::DungeonCoinFortuneReward;
using Trovek::DungeonCoinFortuneWheel;
using Trovek::DungeonMineConfig;
using Trovek::MineProgress;

// Plays mine battles through the fortune wheel and the result, and follows a prize from offer to
// loot to the player's inventory. Loot is held in a mine inventory of its own and is moved to the
// main one only by a win. A wheel test fixes the prize, starts a recorder for the reward offers,
// shows the wheel and spins; the recorded offer's claim action then stands for the player's tap.
class DungeonMineTest : public BattleTest {
protected:
    DungeonMineConfig& mine() const { return *DungeonMineConfig::Instance(); }
    BaseItem* item(const char* id) const { return engine::AssetDatabase::current().find<BaseItem>(id); }
    int loot(const char* id) const { return hub().mineInventory->value()->GetQuantity(id, "Currency"); }
    DungeonCoinFortuneWheel& wheel() const {
        // The flag includes inactive objects, which matters because the wheel is looked up while
        // its panel may be hidden.
        auto* found = engine::World::current().findObjectOfType<DungeonCoinFortuneWheel>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The wheel's only slice pays this prize.
    void onlyPrize(BaseItem* prize, int quantity) {
        // A single slice makes the draw certain, whatever the random generator returns.
        mine().fortuneRewards = {DungeonCoinFortuneReward{ItemWithQuantity(prize, quantity), 1}};
    }
    // A mine battle of the level index whose fortune chest has opened the wheel.
    void wheelShown(int index = 0) {
        // The level index is chosen before the battle is entered, and the wheel opens only when
        // the fortune roll is made.
        TrovekUtility::LevelChallenge(index);
        enterBattle(BattleMode::Mine);
        disarmHero();
        step();
        battle().RollFortune();
        ASSERT_TRUE(wheel().Panel()->IsActive());
    }
    void spin() {
        // A failed ASSERT in a helper leaves only the helper, so the calling test runs on to its
        // own next check.
        ASSERT_TRUE(wheel().wheelManager->startButton->interactable());
        wheel().wheelManager->startButton->press();
        // The extra tenth of a second carries the clock past the end of the spin, when the prize
        // is offered.
        stepSeconds(wheel().wheelManager->spinDuration + 0.1f);
    }
};

TEST_F(DungeonMineTest, OnlyAWonNextLevelRaisesTheMineLevelAndItIsSavedWithTheLoot) {
    ASSERT_EQ(mine().levels.size(), 6u);
    const struct {
        // The level counts from one and the played index from zero, so only played == level - 1 is
        // a win of the next level. Level 3 with index 2 rises to 4, while index 1 is a replay and
        // stays at 3. Winning the sixth and last level gives 7, and from there index 5 counts as a
        // replay.
        int level, played, after;
    } cases[] = {{1, 0, 2}, {3, 2, 4}, {3, 1, 3}, {2, 0, 2}, {7, 5, 7}, {6, 5, 7}};
    for (const auto& c : cases) {
        hub().levelChallenge->value(c.level);
        TrovekUtility::LevelChallenge(c.played);
        hub().mineInventory->value()->AddItem("Coin", "Currency", 4);
        // Read before the win, so the four coins of loot are not yet part of this number.
        const int coins = hub().Coin();
        MineProgress::Win();
        EXPECT_EQ(hub().levelChallenge->value(), c.after) << c.level << " played " << c.played;
        EXPECT_EQ(MineProgress::SavedLevel(), c.after) << c.level << " played " << c.played;
        const GameData saved = engine::SaveStore::current().load("MainGame", GameData{});
        EXPECT_EQ(saved.mainGameInventory->GetQuantity("Coin", "Currency"), coins + 4);
        // The win empties the loot, so a second win could not pay the same coins again.
        EXPECT_EQ(loot("Coin"), 0) << "granted once";
    }
}

TEST_F(DungeonMineTest, AWonReplayInBattleLeavesTheLevel) {
    hub().levelChallenge->value(3);
    // At level 3 the next index is 2, so the replay index is 1 and the win must not raise the
    // level.
    TrovekUtility::LevelChallenge(MineProgress::ReplayIndex(3));
    enterBattle(BattleMode::Mine);
    engine::EventBus::Raise(Trovek::EndWaveEvent{5, true});
    ASSERT_TRUE(engine::World::current().findObjectOfType<Trovek::PopupVictory>(true)->Shown());
    EXPECT_EQ(hub().levelChallenge->value(), 3);
    EXPECT_EQ(MineProgress::SavedLevel(), 3);
}

TEST_F(DungeonMineTest, TheLevelIndexStopsAtTheLastLevel) {
    const struct {
        int level, next, replay;
    } cases[] = {{0, 0, -1}, {1, 0, -1}, {2, 1, 0}, {5, 4, 3}, {6, 5, 4}, {7, 5, 5}, {40, 5, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(MineProgress::NextIndex(c.level), c.next) << c.level;
        EXPECT_EQ(MineProgress::ReplayIndex(c.level), c.replay) << c.level;
    }
}

TEST_F(DungeonMineTest, AFiftyCoinPrizeIsOfferedWithoutAGrantAndItsClaimFillsTheLootAndGoesOn) {
    onlyPrize(item("Coin"), 50);
    Recorder<GlobalRewardEvent> offers;
    wheelShown();
    // Taken before the spin, to show later that neither the offer nor the claim changes the
    // player's own coins.
    const int held = hub().Coin();
    spin();
    ASSERT_EQ(offers.events.size(), 1u);
    const GlobalRewardEvent& offer = offers.events[0];
    EXPECT_EQ(offer.title, "Mine Reward");
    EXPECT_FALSE(offer.placement) << "nothing of the prize is saved for later";
    ASSERT_EQ(offer.items.size(), 1u);
    EXPECT_EQ(offer.items[0].item->ID, "Coin");
    EXPECT_EQ(offer.items[0].quantity, 50);
    EXPECT_TRUE(wheel().PrizeOffered());
    EXPECT_FALSE(wheel().wheelManager->startButton->interactable()) << "one prize a showing";
    EXPECT_EQ(loot("Coin"), 0);

    // Calling the action directly takes the place of the reward popup's button.
    offer.claimAction();
    EXPECT_EQ(loot("Coin"), 50);
    EXPECT_EQ(hub().Coin(), held) << "the loot reaches the player only through the result";
    EXPECT_FALSE(wheel().Panel()->IsActive());
    EXPECT_TRUE(battle().chestEndWave->activeSelf()) << "the claim continues the battle";

    // The wheel shows again after a later wave, ready for one more spin.
    battle().RollFortune();
    EXPECT_TRUE(wheel().Panel()->IsActive());
    // The helper insists on a usable start button, so this also shows that the wheel was reset
    // after the first prize.
    spin();
    ASSERT_EQ(offers.events.size(), 2u);
    offers.events[1].claimAction();
    EXPECT_EQ(loot("Coin"), 100);
}

TEST_F(DungeonMineTest, APackagePrizeIsOpenedItsQuantityTimesAndEqualItemsMerged) {
    auto& assets = engine::AssetDatabase::current();
    auto& pouch = assets.create<ItemPackage>("TestPouch");
    const auto rule = [&](const char* id, int units) {
        auto made = std::make_unique<SimpleItemExtractConfig>();
        made->item = item(id);
        // The upper bound is exclusive, so each rule yields exactly its units and the totals below
        // can be fixed numbers.
        made->randomQuantity = {units, units + 1};
        made->weight = 0;
        pouch.items.push_back(std::move(made));
    };
    rule("Gem", 2);
    rule("Coin", 5);
    rule("Gem", 1);

    const auto prize = DungeonCoinFortuneWheel::Prize(DungeonCoinFortuneReward{ItemWithQuantity(&pouch, 3), 1});
    // One opening gives 2 + 1 gems and 5 coins, so three openings give 9 and 15. The two gem rules
    // become one entry, and the entries keep the order in which the items first appear.
    ASSERT_EQ(prize.size(), 2u);
    EXPECT_EQ(prize[0].item->ID, "Gem");
    EXPECT_EQ(prize[0].quantity, 9);
    EXPECT_EQ(prize[1].item->ID, "Coin");
    EXPECT_EQ(prize[1].quantity, 15);
    // A quantity of zero opens the package no times and gives an empty list.
    EXPECT_TRUE(DungeonCoinFortuneWheel::Prize(DungeonCoinFortuneReward{ItemWithQuantity(&pouch, 0), 1}).empty());

    // An empty prize is still offered, and its claim still goes on.
    onlyPrize(&pouch, 0);
    Recorder<GlobalRewardEvent> offers;
    wheelShown();
    spin();
    ASSERT_EQ(offers.events.size(), 1u);
    EXPECT_TRUE(offers.events[0].items.empty());
    offers.events[0].claimAction();
    EXPECT_TRUE(battle().chestEndWave->activeSelf());
}

TEST_F(DungeonMineTest, TheWheelDrawsItsSlicesByTheirRates) {
    Recorder<GlobalRewardEvent> offers;
    wheelShown();
    // The content's slices, drawn from the seeded generator.
    const auto& slices = wheel().wheelManager->slices;
    ASSERT_EQ(slices.size(), mine().fortuneRewards.size());
    // The slices must keep the order of the configured rewards, because a drawn slice is matched
    // to its reward by index.
    for (size_t i = 0; i < slices.size(); ++i) EXPECT_EQ(slices[i].chance, mine().fortuneRewards[i].rate) << i;
    // The next integer draw is forced to 0, which falls in the first slice.
    engine::Random::scriptInts({0});
    spin();
    ASSERT_EQ(offers.events.size(), 1u);
    EXPECT_EQ(offers.events[0].items[0].quantity, mine().fortuneRewards[0].reward.quantity);
}

// The save file around a wheel claim: the prize is never a pending reward, and the result
// writes the loot and the level together.
TEST_F(DungeonMineTest, AKillAroundAWheelClaimLeavesTheSaveWhole) {
    // The process id in the name keeps test runs going on at the same time from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("trovek-mine-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    engine::SaveStore::setCurrent(engine::SaveStore::open(file));
    // Opens the file afresh, so the checks see what was really written and not what the running
    // game holds in memory.
    const auto disk = [&] { return engine::SaveStore::open(file); };
    onlyPrize(item("Gem"), 7);
    hub().levelChallenge->value(1);
    Recorder<GlobalRewardEvent> offers;
    wheelShown(0);
    const int gems = hub().Gem();
    spin();
    ASSERT_EQ(offers.events.size(), 1u);

    // Killed with the prize on screen: nothing of it was written.
    {
        auto store = disk();
        const GameData saved = store->load("MainGame", GameData{});
        EXPECT_TRUE(saved.pendingRewards.empty());
        // The fallback is also 1, so this holds whether the level was written as 1 or not written
        // yet; what it rules out is an early raise.
        EXPECT_EQ(store->load(MineProgress::LevelKey, 1), 1);
    }
    offers.events[0].claimAction();
    {
        const GameData saved = disk()->load("MainGame", GameData{});
        EXPECT_TRUE(saved.pendingRewards.empty()) << "claimed into the loot, not kept for a later run";
    }

    // The won wave leads to the result, which moves the seven gems from the loot to the player and
    // raises the level.
    engine::EventBus::Raise(Trovek::EndWaveEvent{5, true});
    EXPECT_EQ(hub().Gem(), gems + 7);
    {
        auto store = disk();
        const GameData saved = store->load("MainGame", GameData{});
        ASSERT_TRUE(saved.mainGameInventory);
        EXPECT_EQ(saved.mainGameInventory->GetQuantity("Gem", "Currency"), gems + 7);
        // Here the fallback of 1 differs from the expected 2, so the value must come from the
        // file.
        EXPECT_EQ(store->load(MineProgress::LevelKey, 1), 2) << "written with the loot";
    }
    // The file-backed store is replaced first, so the file is no longer the current store when it
    // is deleted.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    std::filesystem::remove(file);
}

}  // namespace
