// The result popups in a battle of the content: victory and its progress, fail and its
// rewards, the revive offer and its countdown, claims and videos, pause, and the reward-video
// prompt of the board.

#include <gtest/gtest.h>

#include <memory>

#include "BattleTest.h"
#include "battle/BossInfoSave.h"
#include "battle/BossInfoSaveVariable.h"
#include "battle/DungeonMineConfig.h"
#include "battle/EndWaveEvent.h"
#include "battle/FailedEvent.h"
#include "battle/GameScene.h"
#include "battle/PausePopup.h"
#include "battle/PopupFail.h"
#include "battle/PopupRewardADS.h"
#include "battle/PopupVictory.h"
#include "battle/RewardAdsEvent.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/GameDataVariable.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "heroes/InventoryVariable.h"
#include "home/ShowToastEvent.h"
#include "home/TransitionLoading.h"
#include "services/AdsManager.h"
#include "services/MainThreadOnUpdateCallback.h"

namespace {

using battle_test::BattleTest;
using battle_test::Recorder;
using Trovek::PopupFail;
using Trovek::PopupVictory;

// Plays battles to their end and checks what the popups grant, save and do to the clock. A test
// enters a battle, sets currencies or scripted random numbers, then raises the last wave's end or
// kills the hero; the popups in the scene react, and the test presses their buttons or calls their
// methods and reads the results. Videos come from a simulated ad network that the helpers drive
// frame by frame. Some of the state is static, such as DamageBoss and the AdsManager fields, so it
// outlives a single battle.
class ResultPopupsTest : public BattleTest {
protected:
    // The services and the two AdsManager fields are static, so without these resets one test's ad
    // network or pending reward would reach the next. They are cleared after the base has torn
    // down its part.
    void TearDown() override {
        BattleTest::TearDown();
        engine::PlatformServices::reset();
        Ixel::AdsManager::actionRewarded.reset();
        Ixel::AdsManager::rewardAdsPosition.reset();
    }

    template <class T>
    T& popup() const {
        // Looks the popup up afresh on each call and stores no pointer in the fixture, so it must
        // be called while the battle scene is loaded.
        T* found = engine::World::current().findObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    PopupVictory& victory() const { return popup<PopupVictory>(); }
    PopupFail& fail() const { return popup<PopupFail>(); }
    int coins() const { return hub().Coin(); }
    int quantity(const char* id) const { return hub().MainGameInventory()->GetQuantity(id, "Currency"); }
    // Raises the event directly, so no wave has to be fought; true marks the end as that of the
    // last wave.
    void winLastWave() { engine::EventBus::Raise(Trovek::EndWaveEvent{5, true}); }
    void heroDies() { hero().getComponent<HealthBehavior>()->Die(); }

    // A simulated ad network with one ad loaded, watched to its reward when shown.
    void adReady(bool watched = true) {
        // Order matters: the network is installed and its fill scripted before InitAdSdk starts
        // the manager, so the first load already finds an ad with no latency.
        ads = std::make_shared<engine::SimulatedAdNetwork>(engine::SimulatedAdNetwork::Settings{});
        engine::PlatformServices::install({.adMediation = ads});
        MainThreadOnUpdateCallback::Instance();
        engine::AdFill fill;
        fill.latency = 0;
        ads->scriptLoad(fill);
        Ixel::AdsManager::Instance()->InitAdSdk();
        // Readiness arrives over frames. Up to 40 of them at 0.1 seconds allow four seconds, and
        // the loop stops as soon as an ad is ready.
        for (int i = 0; i < 40 && !Ixel::AdsManager::IsRewardedAdsReady(); ++i) adFrame();
        ASSERT_TRUE(Ixel::AdsManager::IsRewardedAdsReady());
        if (watched) {
            engine::AdWatched view;
            view.after = 0.2;
            ads->scriptShow(view);
        } else {
            // The view ends after 0.2 seconds without a reward, as long as a watched one takes to
            // earn it.
            ads->scriptShow(engine::AdClosedEarly{0.2});
        }
    }
    void adFrame(float delta = 0.1f) {
        step(delta);
        // Flushed after the step, so what the network has queued during the frame is delivered.
        // Tests without ads leave the pointer null.
        if (ads) ads->flush();
    }
    void adSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) adFrame();
    }

    // The best zone equals the chapter being played, which makes the win a first clear that moves
    // both on by one. Coins and Exp are listed first; slotItem says whether a third line follows.
    void firstClear(int chapter, bool slotItem) {
        save().BestZone = chapter;
        hub().currentChapter->value(chapter);
        enterBattle();
        // Scripted after the battle has started, so entering it cannot use up the number on which
        // the 152 coins rest.
        engine::Random::scriptInts({2});
        winLastWave();
        EXPECT_EQ(save().BestZone, chapter + 1);
        // The best wave belongs to the best chapter, so it starts again from 0 when that moves on.
        EXPECT_EQ(save().BestWave, 0);
        EXPECT_EQ(hub().currentChapter->value(), chapter + 1);
        EXPECT_EQ(hub().currentBestChapter->value(), chapter + 1);
        const auto& lines = victory().rewards;
        ASSERT_EQ(lines.size(), slotItem ? 3u : 2u);
        EXPECT_EQ(lines[0]->quantity, 152);
        EXPECT_EQ(lines[1]->item->ID, "Exp");
        EXPECT_EQ(lines[1]->quantity, 100);
        if (slotItem) {
            EXPECT_EQ(lines[2]->item->ID, "SlotItem");
        }
        EXPECT_TRUE(TrovekUtility::IsWinGame());
        EXPECT_EQ(Trovek::GameBattleManager::LoseCount(), 0);
    }

    // A duel or mine victory: no chapter progress, no refund, the mine loot listed.
    void sideModeVictory(BattleMode mode) {
        enterBattle(mode);
        // If the energy refund ran here, 20 and a deposit of 5 would become 25; staying at 20
        // shows that these modes skip it.
        hub().Energy(20);
        hub().DepositEnergy(5);
        hub().mineInventory->value()->AddItem("Coin", "Currency", 7);
        // Read before the win, because in the mine the coins arrive before Claim is called.
        const int before = coins();
        winLastWave();
        EXPECT_EQ(save().BestZone, 1);
        EXPECT_EQ(hub().Energy(), 20);
        ASSERT_EQ(victory().rewards.size(), 1u);
        EXPECT_EQ(victory().rewards[0]->quantity, 7);
        victory().Claim();
        // The mine grants its loot when the popup opens; the duel's loot is not granted here.
        EXPECT_EQ(coins(), before + (mode == BattleMode::Mine ? 7 : 0));
    }

    // Shared with PlatformServices once adReady has installed it.
    std::shared_ptr<engine::SimulatedAdNetwork> ads;
};

TEST_F(ResultPopupsTest, TheEnergyRefundStopsAtThirty) {
    struct Case {
        int energy, deposit, after;
    };
    // The refund fills up to 30 and never lowers a higher value: 28 + 5 gives 30, while 31 stays
    // 31.
    for (const Case& c :
         {Case{25, 5, 30}, Case{28, 5, 30}, Case{31, 5, 31}, Case{10, 5, 15}, Case{30, 5, 30}, Case{12, 0, 12}})
        EXPECT_EQ(PopupVictory::RefundEnergy(c.energy, c.deposit), c.after) << c.energy << "+" << c.deposit;

    enterBattle();
    hub().Energy(28);
    hub().DepositEnergy(5);
    winLastWave();
    EXPECT_EQ(hub().Energy(), 30);
    // The deposit is emptied although only 2 of its 5 points fitted under the limit.
    EXPECT_EQ(hub().DepositEnergy(), 0);
}

// Together with the next test this ties the slot item to the chapter: chapter 7 lists three
// rewards and chapter 8 two.
TEST_F(ResultPopupsTest, AFirstClearOfChapterSevenGivesExpAndASlotItem) { firstClear(7, true); }

TEST_F(ResultPopupsTest, AFirstClearOfChapterEightGivesNoSlotItem) { firstClear(8, false); }

TEST_F(ResultPopupsTest, OnlyOneVictoryMovesTheChapter) {
    enterBattle();
    winLastWave();
    EXPECT_EQ(save().BestZone, 2);
    // The event can arrive twice for one battle. Without a guard each would add a chapter and
    // BestZone would reach 3.
    winLastWave();
    EXPECT_EQ(save().BestZone, 2) << "a second last-wave end skips no chapter";
}

TEST_F(ResultPopupsTest, ADuelVictoryMovesNoChapter) {
    // The score is static, so it is cleared here in case an earlier test left one.
    Trovek::GameBattleManager::DamageBoss = 0;
    sideModeVictory(BattleMode::Boss);
}

TEST_F(ResultPopupsTest, ADuelThatFellsItsBossKeepsItsScore) {
    enterBattle(BattleMode::Boss);
    // Set after the battle has started and given a fraction: the save holds whole points, so
    // 4321.5 is stored as 4321.
    Trovek::GameBattleManager::DamageBoss = 4321.5;
    winLastWave();
    ASSERT_TRUE(victory().Shown());
    EXPECT_EQ(Trovek::BossInfoSave::Load(0).damageBoss, 4321);
}

TEST_F(ResultPopupsTest, AMineVictoryMovesNoChapterAndGrantsItsLoot) {
    // Taken before the win, since a mine victory raises the challenge level by one while the
    // chapter stays.
    const int level = hub().levelChallenge->value();
    sideModeVictory(BattleMode::Mine);
    EXPECT_EQ(hub().levelChallenge->value(), level + 1);
}

TEST_F(ResultPopupsTest, AClaimGrantsOnceAndLeavesForHome15SecondsLater) {
    enterBattle();
    engine::Random::scriptInts({2});
    const int before = coins();
    winLastWave();
    // Three claims follow each other in one frame and a single one pays: 152 coins, not 304 or
    // more.
    victory().claimButton->press();
    victory().Claim();
    victory().ClaimX2();
    EXPECT_EQ(coins(), before + 152);
    EXPECT_EQ(quantity("Exp"), 100);
    EXPECT_TRUE(victory().blockTouch->activeSelf());
    // The way home starts between 1.4 and about 1.7 seconds after the claim; up to then the battle
    // scene stays loaded and no transition runs.
    stepSeconds(1.4f);
    EXPECT_NE(world().findScene(Trovek::GameScene::SceneName), nullptr);
    EXPECT_FALSE(Ixel::Orvo::TransitionLoading::Busy());
    stepSeconds(0.3f);
    step();
    // The way home has started; the overlay unloads the battle after its cover.
    EXPECT_TRUE(Ixel::Orvo::TransitionLoading::Busy());
    stepSeconds(0.6f);
    EXPECT_EQ(world().findScene(Trovek::GameScene::SceneName), nullptr);
    // Leaving the battle must not pay the reward a second time.
    EXPECT_EQ(coins(), before + 152);
}

TEST_F(ResultPopupsTest, ADoubleClaimWaitsForTheVideo) {
    enterBattle();
    engine::Random::scriptInts({2});
    const int before = coins();
    winLastWave();
    // No video ready: nothing is granted, the popup stays with both claims.
    victory().ClaimX2();
    stepSeconds(1);
    EXPECT_FALSE(victory().Claimed());
    EXPECT_TRUE(victory().content->IsActive());
    EXPECT_EQ(coins(), before);

    adReady();
    victory().ClaimX2();
    adSeconds(2);
    ASSERT_TRUE(victory().Claimed());
    // Twice the 152 of the single claim. The popup's own reward changes too, so what it shows
    // agrees with what was paid.
    EXPECT_EQ(coins(), before + 304);
    EXPECT_EQ(victory().reward.quantity, 304);
}

TEST_F(ResultPopupsTest, AVideoClosedEarlyLeavesTheClaimsAndALaterClaimWinsOnce) {
    enterBattle();
    engine::Random::scriptInts({2});
    const int before = coins();
    winLastWave();
    adReady(false);
    victory().ClaimX2();
    adSeconds(2);
    EXPECT_FALSE(victory().Claimed());
    // The unfinished video must not use up the claim: the plain one still works and pays the
    // single amount.
    victory().Claim();
    EXPECT_EQ(coins(), before + 152);
}

TEST_F(ResultPopupsTest, TheFailRewardDividesBeforeItMultiplies) {
    struct Case {
        int random, waves, wave, base, exp;
    };
    // The coins fit (150 + random) / waves * wave in whole numbers: 159 / 5 is 31, and times 5
    // that is 155, where multiplying first would give 159. Zero waves give 0 instead of a division
    // by zero. Exp depends on the wave alone: wave 4 gives 80 / 3, cut to 26.
    for (const Case& c : {Case{0, 10, 4, 60, 26}, Case{0, 10, 3, 45, 20}, Case{0, 10, 1, 15, 6}, Case{9, 5, 5, 155, 33},
                          Case{-10, 0, 3, 0, 20}}) {
        EXPECT_EQ(PopupFail::FailBase(c.random, c.waves, c.wave), c.base) << c.wave << "/" << c.waves;
        EXPECT_EQ(PopupFail::FailExp(c.wave), c.exp) << c.wave;
    }

    // Ten waves in each zone make the battle match the first case: with a draw of 0, wave 4 of 10
    // pays 60 coins and 26 Exp.
    for (auto& zone : levels().zones) zone.waves = std::vector<Trovek::WaveInfo>(10, simpleWave(1));
    enterBattle();
    disarmHero();
    hub().currentWave->value(4);
    engine::Random::scriptInts({0});
    const int before = coins();
    const int losses = Trovek::GameBattleManager::LoseCount();
    heroDies();
    // Turns the revive offer down, which leads straight to the result.
    fail().Continue();
    ASSERT_TRUE(fail().ResultShown());
    ASSERT_EQ(fail().rewardsNormal.size(), 2u);
    EXPECT_EQ(fail().rewardsNormal[0]->quantity, 60);
    EXPECT_EQ(fail().rewardsNormal[1]->quantity, 26);
    EXPECT_EQ(Trovek::GameBattleManager::LoseCount(), losses + 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    fail().Claim();
    // A repeated claim pays nothing more.
    fail().Claim();
    EXPECT_EQ(coins(), before + 60);
    EXPECT_EQ(quantity("Exp"), 26);
}

TEST_F(ResultPopupsTest, TheReviveCountdownRunsOnRealTimeWhilePaused) {
    enterBattle();
    disarmHero();
    heroDies();
    ASSERT_TRUE(fail().OfferOpen());
    // With the time scale at 0, scaled time stands still, so the countdown has to run on unscaled
    // time or the offer would stay open forever.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        // Each text is read in the middle of its second, half a second away from a change, so
        // small timing errors cannot tip the result.
        stepSeconds(0.5f);
        shown.push_back(fail().countDownReviveText->text());
        stepSeconds(0.5f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // Exactly five seconds have passed by now; this short step takes the countdown over its end,
    // which closes the offer and opens the result.
    step(0.05f);
    EXPECT_FALSE(fail().OfferOpen());
    EXPECT_TRUE(fail().ResultShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ResultPopupsTest, AGemReviveNeedsAHundredGemsAndHappensOnce) {
    enterBattle();
    disarmHero();
    // The recorder has to exist before the refused revive, or it would miss the toast.
    Recorder<ShowToastEvent> toasts;
    hub().SetGem(99, "Cheat");
    heroDies();
    EXPECT_FALSE(fail().btnReviveGem->interactable());
    // Called past the disabled button, so the method must check the gems itself. A refusal takes
    // nothing and leaves the offer open.
    fail().ReviveGem();
    ASSERT_EQ(toasts.events.size(), 1u);
    EXPECT_EQ(toasts.events[0].toastString, "Not enough Gems");
    EXPECT_TRUE(fail().OfferOpen());
    EXPECT_EQ(hub().Gem(), 99);

    hub().SetGem(100, "Cheat");
    fail().ReviveGem();
    EXPECT_EQ(hub().Gem(), 0);
    EXPECT_FALSE(fail().OfferOpen());
    EXPECT_FALSE(hero().IsDead);
    // A revive returns to the battle's own speed, unlike a result, which sets the scale to 1.
    EXPECT_EQ(engine::Time::timeScale(), Trovek::GameBattleManager::FactorTimeScale());

    // The second death goes straight to the result.
    heroDies();
    EXPECT_FALSE(fail().OfferOpen());
    EXPECT_TRUE(fail().ResultShown());
}

TEST_F(ResultPopupsTest, AVideoReviveRevivesAfterTheVideo) {
    enterBattle();
    disarmHero();
    heroDies();
    fail().Revive();
    // The countdown goes on if no video starts; stopping it here would leave the offer open with
    // nothing to close it.
    EXPECT_FALSE(fail().stopCount) << "no video ready: the button does nothing";
    adReady();
    fail().Revive();
    // Halted while the video plays, so the offer cannot run out before the reward arrives.
    EXPECT_TRUE(fail().stopCount);
    adSeconds(2);
    EXPECT_FALSE(fail().OfferOpen());
    EXPECT_FALSE(hero().IsDead);
    EXPECT_FALSE(fail().ResultShown());
}

TEST_F(ResultPopupsTest, TheFirstResultWins) {
    // The last wave ends while the revive offer is open: the offer closes without charge.
    enterBattle();
    disarmHero();
    // Enough gems for a revive, so the later ReviveGem can be refused only because the battle is
    // already decided.
    hub().SetGem(100, "Cheat");
    heroDies();
    winLastWave();
    EXPECT_FALSE(fail().OfferOpen());
    EXPECT_TRUE(victory().Shown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    fail().ReviveGem();
    EXPECT_EQ(hub().Gem(), 100) << "a revive after the victory does nothing";
    // Continue would normally open the fail result, but after a victory it must do nothing.
    fail().Continue();
    EXPECT_FALSE(fail().ResultShown());
}

TEST_F(ResultPopupsTest, AfterTheFailResultNoVictoryOpens) {
    enterBattle();
    disarmHero();
    heroDies();
    fail().Continue();
    // The reverse order of the test above: the fail result already stands, so the last wave's end
    // opens no victory, moves no chapter and does not mark the game as won.
    winLastWave();
    EXPECT_FALSE(victory().Shown());
    EXPECT_EQ(save().BestZone, 1);
    EXPECT_FALSE(TrovekUtility::IsWinGame());
}

TEST_F(ResultPopupsTest, ADuelFailSavesItsDamage) {
    Trovek::BossInfoSaveVariable& record =
        engine::AssetDatabase::current().create<Trovek::BossInfoSaveVariable>("DuelRecord");
    Trovek::BossInfoSave stored;
    stored.damageBoss = 1000;
    // The earlier score has to be saved before the death, because the result adds the new damage
    // to it.
    Trovek::BossInfoSave::Save(0, stored);
    enterBattle(BattleMode::Boss);
    disarmHero();
    // Puts the test's own record at index 0, so the write can be read back without the scene's
    // asset.
    fail().bossInfoSaveVariable = {&record};
    Trovek::GameBattleManager::DamageBoss = 1234567.9;
    heroDies();
    EXPECT_FALSE(fail().OfferOpen()) << "no revive in a duel";
    ASSERT_TRUE(fail().ResultShown());
    // The fraction is dropped and thousands are split by dots. The total is 1234567 + 1000 =
    // 1235567, and the text, the record and the save must agree on it.
    EXPECT_EQ(fail().damageText->text(), "1.234.567");
    EXPECT_EQ(fail().totalDamageText->text(), "1.235.567");
    EXPECT_EQ(record.value().damageBoss, 1235567);
    EXPECT_EQ(Trovek::BossInfoSave::Load(0).damageBoss, 1235567) << "saved as the result shows";
}

TEST_F(ResultPopupsTest, AHugeDuelScoreIsClampedWhenSaved) {
    Trovek::BossInfoSave stored;
    stored.damageBoss = 2147483000;
    Trovek::BossInfoSave::Save(0, stored);
    enterBattle(BattleMode::Boss);
    disarmHero();
    // 5e12 does not fit in an int, and converting such a double is undefined in C++, so the limit
    // has to apply before the conversion. The sum stops at 2147483647.
    Trovek::GameBattleManager::DamageBoss = 5e12;
    heroDies();
    ASSERT_TRUE(fail().ResultShown());
    EXPECT_EQ(Trovek::BossInfoSave::Load(0).damageBoss, 2147483647);
}

TEST_F(ResultPopupsTest, AMineFailGrantsOnlyItsLoot) {
    Trovek::BossInfoSaveVariable& untouched =
        engine::AssetDatabase::current().create<Trovek::BossInfoSaveVariable>("DuelRecord");
    enterBattle(BattleMode::Mine);
    disarmHero();
    // Wired in as for a duel, so a mine fail that wrote a score would show up in this record.
    fail().bossInfoSaveVariable = {&untouched};
    hub().mineInventory->value()->AddItem("Coin", "Currency", 7);
    const int before = coins();
    const int losses = Trovek::GameBattleManager::LoseCount();
    heroDies();
    fail().Continue();
    ASSERT_TRUE(fail().ResultShown());
    EXPECT_EQ(coins(), before + 7 + 1) << "the loot, and the coin of the hero's own death";
    EXPECT_EQ(fail().damageText->text(), "");
    EXPECT_EQ(untouched.value().damageBoss, 0);
    // A lost mine run is not counted among the losses, unlike a lost normal battle.
    EXPECT_EQ(Trovek::GameBattleManager::LoseCount(), losses);
    fail().Claim();
    // The loot was already paid when the result opened, so the claim adds nothing.
    EXPECT_EQ(coins(), before + 8);
}

TEST_F(ResultPopupsTest, PauseStopsTheGameAndSurrenderLeavesWithoutReward) {
    enterBattle();
    auto& pause = popup<Trovek::PausePopup>();
    pause.pauseButton->press();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pause.content->IsActive());
    pause.continueButton->press();
    // Resuming restores the battle's chosen speed, which need not be 1.
    EXPECT_EQ(engine::Time::timeScale(), Trovek::GameBattleManager::FactorTimeScale());
    const int before = coins();
    const int losses = Trovek::GameBattleManager::LoseCount();
    pause.Show();
    pause.homeButton->press();
    // Leaving from the pause counts as a surrender: the checks below find no coins, no chapter
    // progress and no added loss.
    EXPECT_TRUE(TrovekUtility::IsSurender());
    stepSeconds(0.7f);  // the overlay's cover, then the unload
    EXPECT_EQ(world().findScene(Trovek::GameScene::SceneName), nullptr);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(save().BestZone, 1);
    EXPECT_EQ(Trovek::GameBattleManager::LoseCount(), losses);
}

TEST_F(ResultPopupsTest, TheRewardVideoPromptAnswersTheBoard) {
    enterBattle();
    auto& prompt = popup<Trovek::PopupRewardADS>();
    int succeeded = 0, cancelled = 0;
    // The callbacks capture the counters by reference, so these have to outlive both prompts in
    // this test.
    engine::EventBus::Raise(Trovek::RewardAdsEvent{[&] { ++succeeded; }, [&] { ++cancelled; }, ""});
    EXPECT_TRUE(prompt._holder->activeSelf());
    EXPECT_EQ(prompt.Placement(), "rewarded_video_battle_");
    prompt._buttonClose->press();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(succeeded, 0);

    adReady();
    engine::EventBus::Raise(Trovek::RewardAdsEvent{[&] { ++succeeded; }, [&] { ++cancelled; }, ""});
    prompt._buttonWatchReward->press();
    adSeconds(2);
    EXPECT_EQ(succeeded, 1);
    // Still 1 from the first prompt: a watched video calls the success callback and not the cancel
    // one as well.
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Ixel::AdsManager::rewardAdsPosition.value_or("(none)"), "rewarded_video_battle_");
}

}  // namespace
