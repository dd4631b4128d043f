// A chapter of the content played by the scripted player, from home and back: a strong hero
// wins it, a weak one falls, buys its revive and falls again. Both leave the battle scene torn
// down and the rewards in the save record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ChapterRun.h"
#include "app/ScriptedPlayer.h"
#include "battle/GameBattleManager.h"
#include "combat/fighter/Character.h"
#include "battle/GameScene.h"
#include "battle/InteractableObjectManager.h"
#include "battle/RewardAdsEvent.h"
#include "battle/WeaponConfig.h"
#include "battle/ButtonAnimation.h"
#include "battle/cards/BuffItem.h"
#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/SlotInventory.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "heroes/InventoryVariable.h"
#include "support/WorldTest.h"

namespace {

using Trovek::App::ChapterOutcome;
using Trovek::App::ChapterRun;
using Trovek::App::ChapterSettings;

// Gives each test a fresh world, an in-memory save store and the real content, and collects the
// lines a run prints so that tests can look for them.
class ChapterRunTest : public testing_support::WorldTest {
protected:
    // The store and the content are put in place before the hub is fetched. A fatal failure here
    // makes GoogleTest skip the test's body, so the tests use hub without checking it.
    void SetUp() override {
        WorldTest::SetUp();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
        hub = GlobalVariables::Instance().get();
        ASSERT_NE(hub, nullptr);
    }
    // The world goes first, while the store is still current; only then is the store taken away.
    void TearDown() override {
        WorldTest::TearDown();
        engine::SaveStore::setCurrent(nullptr);
    }
    // The print callback holds this fixture, so a run must not outlive it. Every run made from
    // these settings adds to the same lines, in order.
    ChapterSettings settings() {
        ChapterSettings s;
        s.print = [this](const std::string& line) { lines.push_back(line); };
        return s;
    }
    // Matches a part of a line, so the tests do not depend on the full wording.
    bool printed(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // A finished run must leave no battle manager and no battle scene, and the home object must be
    // back.
    void expectTornDown() {
        EXPECT_FALSE(Trovek::GameBattleManager::Instance());
        EXPECT_FALSE(world().findScene(Trovek::GameScene::SceneName));
        EXPECT_TRUE(engine::SceneObject::find("HomeObject"));
    }
    GlobalVariables* hub = nullptr;
    std::vector<std::string> lines;
};

// Energy shows the whole cycle: 30 at the start, 25 once the run is made, 30 again after the
// victory.
TEST_F(ChapterRunTest, AStrongHeroWinsChapterOne) {
    ChapterSettings s = settings();
    s.heroLevel = 20;
    // Read before the run exists, because making the run already acts on the hub.
    const int coins = hub->Coin();
    ChapterRun run(s);
    EXPECT_EQ(hub->Energy(), 25) << "the play action takes 5";
    ASSERT_EQ(run.run(), ChapterOutcome::Victory) << run.FinalLine() << "\n" << run.report().broken;
    EXPECT_EQ(ChapterRun::ExitStatus(run.report().outcome), 0);
    EXPECT_TRUE(run.report().backHome);
    EXPECT_EQ(run.report().wavesEnded, run.report().waves);
    EXPECT_GT(run.report().kills, 0);
    expectTornDown();
    // A victory in chapter one opens zone 2; the defeat test below expects the record to stay at
    // 1.
    EXPECT_EQ(hub->Record()->BestZone, 2);
    EXPECT_EQ(hub->Energy(), 30) << "the deposit is refunded";
    // A lower bound, so coins earned beyond the 140 do not fail the test.
    EXPECT_GE(hub->Coin(), coins + 140);
    EXPECT_EQ(hub->MainGameInventory()->GetQuantity("Exp", "Currency"), 100);
    EXPECT_TRUE(printed("victory; rewards:"));
    EXPECT_TRUE(printed("wave 1 begun"));
    // The first offer is dragged onto the board with pointer events, next to the starting weapon.
    EXPECT_TRUE(printed("treasure opened"));
    EXPECT_TRUE(printed("placed an offer on cell"));
}

// Steps the run frame by frame instead of calling run(), so that the test can watch the board and
// the inventory between frames.
TEST_F(ChapterRunTest, ThePlayerBeginsWavesWithTheBoardsButtonAndTakesTheRolledCards) {
    ChapterSettings s = settings();
    s.heroLevel = 20;
    ChapterRun run(s);
    int presses = 0;
    size_t cards = 0;
    engine::Ref<Trovek::InteractableObjectManager> hooked;
    while (!run.finished()) {
        run.step();
        auto* board = Trovek::InteractableObjectManager::Instance().get();
        // Hooks each board once. Adding the handler at every step would count one tap many times
        // and break the comparison with the number of waves.
        if (board && board != hooked.get()) {
            hooked = board;
            if (auto* begin = board->_buttonBeginWave.get())
                if (engine::Button* button = begin->Button()) button->onClick.add([&presses] { ++presses; });
        }
        // A card taken goes into the battle inventory.
        if (const Inventory* inventory = hub->mainInventory ? hub->mainInventory->value().get() : nullptr) {
            // Counts stacks that hold a BuffItem, not their quantities.
            size_t held = 0;
            for (const auto& stack : inventory->slots)
                if (stack && stack->GetItem<Trovek::BuffItem>()) ++held;
            // Keeps the highest count seen, so cards that leave the inventory before the run ends
            // still count as taken.
            cards = std::max(cards, held);
        }
    }
    ASSERT_EQ(run.report().outcome, ChapterOutcome::Victory) << run.FinalLine();
    EXPECT_EQ(presses, run.report().waves) << "every wave begun by a tap of the board's button";
    EXPECT_GT(cards, 0u) << "the card rolls were answered";
    EXPECT_TRUE(printed("card taken:"));
}

TEST_F(ChapterRunTest, TheWatchPromptRaisedDuringAPlacementIsClosedAndTheChapterGoesOn) {
    ChapterSettings s = settings();
    s.heroLevel = 20;
    // Under the prompt the begin button takes no touch: a run that leaves it open stops here.
    s.maxFrames = 15000;
    ChapterRun run(s);
    int watched = 0, closed = 0;
    bool raised = false;
    while (!run.finished()) {
        run.step();
        // What dropping a piece that wants a video raises, before the first wave is begun.
        const Trovek::App::ScriptedPlayer* player = run.player();
        // Waits until the player has had one placement phase and begun no wave, and raised makes
        // sure the event is sent only once.
        if (!raised && player && player->placementPhases == 1 && player->wavesBegun == 0) {
            raised = true;
            // The first callback stands for a watched video and the second for a closed prompt.
            // Both capture locals by reference, so the prompt must be answered within this test.
            engine::EventBus::Raise(Trovek::RewardAdsEvent{[&] { ++watched; }, [&] { ++closed; }, "Slot"});
        }
    }
    ASSERT_TRUE(raised);
    ASSERT_EQ(run.report().outcome, ChapterOutcome::Victory) << run.FinalLine();
    EXPECT_EQ(run.report().wavesEnded, run.report().waves);
    // Exactly one close and no watch: the prompt was answered once, and by declining.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(watched, 0) << "no video is watched";
    EXPECT_EQ(run.player()->videosDeclined, 1);
    EXPECT_TRUE(printed("video prompt closed"));
}

// The hero falls, spends the only gems on a revive, then falls for good; the checks tell what a
// defeat still pays from what it withholds.
TEST_F(ChapterRunTest, AWeakHeroFallsThroughTheReviveOffer) {
    ChapterSettings s = settings();
    s.heroHealthScale = 0.004;
    // Placed offers kill the boss before the revived hero can fall again.
    s.placeOffers = false;
    // Exactly the price of one revive, so the balance must end at 0.
    s.gems = 100;
    const int coins = hub->Coin();
    ChapterRun run(s);
    ASSERT_EQ(run.run(), ChapterOutcome::Defeat) << run.FinalLine() << "\n"
                                                 << run.report().broken << [&] {
                                                        // Joins all the printed lines for the failure
                                                        // message. GoogleTest evaluates this only when the
                                                        // assertion fails.
                                                        std::string all;
                                                        for (auto& l : lines) all += l + "\n";
                                                        return all;
                                                    }();
    EXPECT_EQ(ChapterRun::ExitStatus(run.report().outcome), 1);
    EXPECT_TRUE(run.report().revived);
    EXPECT_TRUE(printed("revived for 100 gems"));
    EXPECT_TRUE(printed("defeat claimed"));
    EXPECT_EQ(hub->Gem(), 0);
    expectTornDown();
    EXPECT_EQ(hub->Record()->BestZone, 1);
    // The 5 taken from 30 at the start stay spent, unlike after a victory.
    EXPECT_EQ(hub->Energy(), 25) << "no refund after a defeat";
    EXPECT_GT(hub->MainGameInventory()->GetQuantity("Exp", "Currency"), 0);
    EXPECT_GT(hub->Coin(), coins);
    // Two falls make one loss: the fall that was revived is not counted.
    EXPECT_EQ(Trovek::GameBattleManager::LoseCount(), 1);
}

// Plays the same 400 frames twice from equal starting states and compares everything printed, so
// any difference in order, number or text of the lines fails.
TEST_F(ChapterRunTest, ARunStopsAtItsFrameLimitAndRepeatsExactly) {
    std::vector<std::string> first;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ChapterSettings s = settings();
        s.maxFrames = 400;
        ChapterRun run(s);
        EXPECT_EQ(run.run(), ChapterOutcome::Stopped);
        EXPECT_EQ(run.report().frames, 400);
        if (attempt == 0) {
            // The first attempt's lines are set aside and cleared; otherwise the second attempt
            // would append to them and the comparison would fail.
            first = lines;
            lines.clear();
            // Repeats the steps of SetUp: new world, empty store, content loaded again. Progress
            // saved by the first attempt would otherwise change the second.
            resetWorld();
            engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
            engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
            // Fetched again because the old pointer belongs to the world before the reset.
            hub = GlobalVariables::Instance().get();
        }
    }
    EXPECT_EQ(lines, first);
}

TEST_F(ChapterRunTest, ABrokenRuleStopsTheRunWithItsName) {
    ChapterRun run(settings());
    // The overlay covers the screen (and waits for analytics) before the battle loads.
    while (!Trovek::GameBattleManager::Instance() && run.report().frames < 600) run.step();
    // The loop above gives up after 600 frames, so a battle that does not load fails here instead
    // of hanging the test.
    ASSERT_NE(Trovek::GameBattleManager::Instance(), nullptr);
    // One step with the battle present, then a check that the run is still going: the break that
    // follows can then only come from the added weapon.
    run.step();
    ASSERT_FALSE(run.finished());
    // A weapon that appears in the battle inventory without being brought or placed.
    hub->mainInventory->value()->AddItem("Crossbow", "Weapon", 1);
    run.step();
    EXPECT_EQ(run.report().outcome, ChapterOutcome::Broken);
    // The third exit status checked here: 0 is a victory, 1 a defeat, 3 a broken rule.
    EXPECT_EQ(ChapterRun::ExitStatus(run.report().outcome), 3);
    EXPECT_NE(run.report().broken.find("weapons"), std::string::npos) << run.report().broken;
    EXPECT_TRUE(printed("rule broken: "));
}

// The weapon count keeps what it learnt of each stack; a stack put in another's place is read
// afresh, so a weapon swapped for another item is missed at once.
TEST_F(ChapterRunTest, AWeaponStackSwappedForAnotherItemBreaksTheWeaponRule) {
    ChapterRun run(settings());
    while (!Trovek::GameBattleManager::Instance() && run.report().frames < 600) run.step();
    ASSERT_NE(Trovek::GameBattleManager::Instance(), nullptr);
    // Lets the rule read the original stacks for a few frames first, so that the swap meets a
    // count already learnt.
    for (int i = 0; i < 3; ++i) run.step();
    ASSERT_FALSE(run.finished());
    Inventory* inventory = hub->mainInventory->value().get();
    ASSERT_NE(inventory, nullptr);
    // The slot count means "not found". The loop stops at the first stack with a quantity above 0
    // whose item is a WeaponConfig.
    size_t weapon = inventory->slots.size();
    for (size_t i = 0; i < inventory->slots.size() && weapon == inventory->slots.size(); ++i)
        if (const auto& stack = inventory->slots[i];
            stack && stack->quantity > 0 && dynamic_cast<Sabrel::UI::Battle::WeaponConfig*>(stack->GetItem()))
            weapon = i;
    ASSERT_LT(weapon, inventory->slots.size()) << "the hero brought no weapon";
    // Keeps the slot and the quantity and changes only the item, so a count that looked at
    // quantities alone would not notice.
    inventory->slots[weapon] = std::make_shared<SlotInventory>("Star", "Currency", inventory->slots[weapon]->quantity);
    run.step();
    EXPECT_EQ(run.report().outcome, ChapterOutcome::Broken);
    EXPECT_NE(run.report().broken.find("weapons"), std::string::npos) << run.report().broken;
}

// A weapon on the board is counted once however many cells hold it, and only while one does.
TEST_F(ChapterRunTest, ABoardWeaponCountsOnceWhateverCellsHoldIt) {
    ChapterRun run(settings());
    // Steps until the scripted player has put a weapon on the board, for at most 6000 frames.
    Trovek::InteractableObjectManager* board = nullptr;
    while (!run.finished() && run.report().frames < 6000) {
        run.step();
        board = Trovek::InteractableObjectManager::Instance().get();
        if (board && !board->PlacedWeapons().empty()) break;
    }
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->PlacedWeapons().empty());
    ASSERT_FALSE(run.finished()) << run.report().broken;
    auto& links = board->_weaponSlotLinks;
    // Both start at the size, meaning "not found", and each takes the first match: held a cell
    // with a weapon, free an empty one.
    size_t held = links.size(), free = links.size();
    for (size_t i = 0; i < links.size(); ++i) {
        if (links[i].WeaponUI && held == links.size()) held = i;
        if (!links[i].WeaponUI && free == links.size()) free = i;
    }
    ASSERT_LT(held, links.size());
    ASSERT_LT(free, links.size());
    // A copy, because the cell it comes from is cleared below while the comparison still needs the
    // weapon.
    const auto weapon = links[held].WeaponUI;
    // If cells 0 and 1 hold the weapon and 2 is free, three cells now hold it. Counting cells
    // would give 3; the rule must still see one weapon.
    links[free].WeaponUI = weapon;
    run.step();
    EXPECT_FALSE(run.finished()) << run.report().broken;
    // Off every cell but the copy: still on the board.
    for (size_t i = 0; i < links.size(); ++i)
        if (i != free && links[i].WeaponUI == weapon) links[i].WeaponUI = nullptr;
    run.step();
    EXPECT_FALSE(run.finished()) << run.report().broken;
    // The last cell lets go, so the weapon is on no cell and the count falls short at the next
    // step.
    links[free].WeaponUI = nullptr;
    run.step();
    EXPECT_EQ(run.report().outcome, ChapterOutcome::Broken);
    EXPECT_NE(run.report().broken.find("weapons"), std::string::npos) << run.report().broken;
}

// An enemy's movement slot must hold its own transform: one pointing anywhere else, or at
// nothing, breaks the run at the next check.
void expectSlotRuleBroken(ChapterRun& run, bool clear) {
    Trovek::GameBattleManager* battle = nullptr;
    while (!run.finished() && run.report().frames < 4000) {
        run.step();
        battle = Trovek::GameBattleManager::Instance().get();
        // Two enemies are needed, so that slot 0 can be given the transform of enemy 1.
        if (battle && battle->enemies.Count() >= 2) break;
    }
    ASSERT_NE(battle, nullptr);
    // Needed after the loop, which also ends at the frame limit or when the run finishes. A failed
    // assertion returns from this helper only, so callers should do nothing after it.
    ASSERT_GE(battle->enemies.Count(), 2);
    ASSERT_FALSE(run.finished());
    // Only slot 0 is spoilt, which is why the message looked for below names enemy 0.
    if (clear) battle->transformMove[0] = nullptr;
    else battle->transformMove[0] = &battle->enemies[1]->transform();
    run.step();
    EXPECT_EQ(run.report().outcome, ChapterOutcome::Broken);
    EXPECT_NE(run.report().broken.find("enemy 0 is not in its movement slot"), std::string::npos)
        << run.report().broken;
}

// The slot is filled but with the wrong transform, so a test for null alone would not catch it.
TEST_F(ChapterRunTest, AMovementSlotHoldingAnotherEnemysTransformBreaksTheSlotRule) {
    ChapterRun run(settings());
    expectSlotRuleBroken(run, false);
}

// The other half of the rule: a slot that points at nothing must be reported, with the same
// message, before it is taken for an enemy's transform.
TEST_F(ChapterRunTest, AnEmptyMovementSlotBreaksTheSlotRule) {
    ChapterRun run(settings());
    expectSlotRuleBroken(run, true);
}

}  // namespace
