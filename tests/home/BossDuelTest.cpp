// The weekly boss duel on a manual clock, through its home button and panel: tickets and
// video entries per day, the growth steps of the bots, the ranking against the 50 bots, and a
// finished week rewarded once, also across a restart over the week's end.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/BattleResult.h"
#include "battle/BossDuelRules.h"
#include "battle/BossInfoSave.h"
#include "battle/BossModeConfig.h"
#include "data/GameConfig.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneManager.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "home/ButtonBossDungeon.h"
#include "home/HomeScene.h"
#include "home/HudTest.h"
#include "home/ItemLeaderBoardUI.h"
#include "home/PanelBossDungeon.h"
#include "home/PanelBossLeaderBoard.h"
#include "home/PanelRewardRanking.h"
#include "home/ShowToastEvent.h"
#include "home/TransitionLoading.h"

namespace hud_test {
namespace {

using Trovek::BossDuelRules;
using Trovek::BossInfoSave;

class Toasts : public engine::IBusListener<ShowToastEvent> {
public:
    Toasts() { engine::EventBus::Subscribe<ShowToastEvent>(this); }
    ~Toasts() override { engine::EventBus::Unsubscribe<ShowToastEvent>(this); }
    void OnBusEvent(const ShowToastEvent& e) override { texts.push_back(e.toastString); }
    std::vector<std::string> texts;
};

engine::DateTime at(int month, int day, int hour) {
    return engine::DateTime(2024, month, day, hour, 0, 0, engine::DateTimeKind::Local);
}

class BossDuelTest : public FileStoreHudTest {
protected:
    BossDuelTest() : FileStoreHudTest("duel") {}

    // A run of the game at that time of the game clock, its home root shown.
    void boot(engine::DateTime when) {
        deviceClock().set(when);
        start();
        TrovekUtility::TutorialKey(TrovekUtility::Constant::Tutorial::ChestLevel);
        TrovekUtility::TutorialStep(9);
        // The duel's battle is another test's: here the battle scene is a bare stand-in.
        engine::SceneManager::current().addBuilder("GameScene", [](engine::SceneBuild& b) { b.root("Arena"); });
        auto& assets = engine::AssetDatabase::current();
        root = &engine::SceneObject::create(Ixel::Orvo::TransitionLoading::HomeObjectName, false);
        HomeScene& home = engine::SceneObject::create("Home", root->transform()).addComponent<HomeScene>();
        home.GameDataVariable = hub().gameDataVariable;
        home.variableInBattle = hub().mainCharacterDataVariable;
        home.selectCharacter = assets.find<engine::SharedVariable<std::string>>("SelectCharacter");
        home.selectCharacter->value(record().selectCharacter);
        engine::SceneObject& screens = assets.find<engine::ObjectTemplate>("BossDuel")->instantiate(&root->transform());
        Ixel::Orvo::TransitionLoading::Instance()->homeObject = root;
        engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
        root->setActive(true);
        button = screens.getComponentInChildren<ButtonBossDungeon>(true);
        panel = screens.getComponentInChildren<PanelBossDungeon>(true);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(panel, nullptr);
        // The overlay's first transition (its boot) runs before anything can be played.
        step();
        for (int i = 0; i < 900 && Ixel::Orvo::TransitionLoading::Busy(); ++i) step();
    }
    // The process ends; a new run starts at that time.
    void restart(engine::DateTime when) {
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        resetWorld();
        reopen();
        loadContent();
        boot(when);
    }
    void later(engine::DateTime when) {
        deviceClock().set(when);
        step();
    }

    // A duel: the fight button spends a ticket, the battle (a stand-in) saves its damage as the
    // fail popup does, and the way home reopens the panel.
    void duel(int damage) {
        ASSERT_TRUE(panel->btnTicket->isActiveAndEnabled());
        panel->btnTicket->press();
        stepSeconds(1.5f);
        ASSERT_FALSE(root->activeSelf()) << "the battle hides the home";
        BossInfoSave stored = BossInfoSave::Load(0);
        stored.damageBoss = BossDuelRules::AddDamage(stored.damageBoss, damage);
        BossInfoSave::Save(0, stored);
        Trovek::BattleResult::LoadHome();
        stepSeconds(1.5f);
        ASSERT_TRUE(root->activeSelf());
    }
    void click() {
        button->button->press();
        step();
    }

    int tickets() const { return panel->TicketCount(); }
    int rank() const { return panel->selfRank->value(); }
    std::string text(const engine::Ref<engine::Text>& t) const { return t ? t->text() : "?"; }
    const Trovek::BossModeConfig& config() const { return *GameConfig::Instance()->bossModeConfigs[0]; }

    engine::SceneObject* root = nullptr;
    ButtonBossDungeon* button = nullptr;
    PanelBossDungeon* panel = nullptr;
};

TEST_F(BossDuelTest, AWeekOfDuelsIsRankedAndItsRewardGrantedOnceAcrossARestart) {
    // Monday of week 1: the first refresh gives the day's tickets and the week's bots.
    boot(at(1, 1, 10));
    EXPECT_EQ(tickets(), 2);
    BossInfoSave stored = BossInfoSave::Load(0);
    EXPECT_EQ(stored.lastWeekBoss, 1);
    ASSERT_EQ(stored.botScores.size(), 50u);
    EXPECT_EQ(BossInfoSave::CountTrigger(), 1) << "the refresh of the panel's creation grows the bots";
    EXPECT_EQ(rank(), BossDuelRules::NoRank);
    EXPECT_EQ(text(button->rank), "1000");
    EXPECT_EQ(text(button->timeRefresh), "6d 14h 0m");

    click();
    ASSERT_TRUE(panel->container->IsActive());
    EXPECT_EQ(BossInfoSave::CountTrigger(), 1) << "the first opening does not";
    EXPECT_EQ(text(panel->remainTicket), "Tickets: 2/2");
    EXPECT_EQ(text(panel->self->rankText), "1000");
    EXPECT_EQ(text(panel->self->nameText), "You");

    duel(3000);
    EXPECT_EQ(tickets(), 1);
    EXPECT_TRUE(panel->container->IsActive()) << "the home reopens the panel after a duel";
    EXPECT_EQ(panel->damageBoss(), 3000);
    EXPECT_EQ(text(panel->selfDamageText), "3.000");
    EXPECT_EQ(BossInfoSave::CountTrigger(), 2) << "the second opening does";
    duel(2500);
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(BossInfoSave::Load(0).damageBoss, 5500);
    EXPECT_FALSE(panel->btnTicket->sceneObject().activeSelf());
    EXPECT_TRUE(panel->btnWatch->sceneObject().activeSelf());
    {
        Toasts toasts;
        panel->PlayTicket();
        EXPECT_EQ(toasts.texts, std::vector<std::string>{"No Ticket remain"});
        EXPECT_FALSE(Ixel::Orvo::TransitionLoading::Busy()) << "no duel without a ticket";
    }
    // The rank is the own-rank rule on this refresh's bots.
    EXPECT_EQ(rank(), BossDuelRules::OwnRank(BossInfoSave::Load(0).botScores, 5500));

    // Tuesday: the tickets are set to 2 again, even above.
    record().mainGameInventory->SetQuantity(config().ticket.get(), 5);
    later(at(1, 2, 8));
    panel->Close();
    click();
    EXPECT_EQ(tickets(), 2);
    EXPECT_EQ(panel->countADSRemain(), 2);
    EXPECT_EQ(BossInfoSave::Load(0).damageBoss, 5500) << "a new day keeps the week's score";

    // Sunday 23:00, the week's last hour; the store holds a week where 12000 ranks fifth.
    later(at(1, 7, 23));
    EXPECT_EQ(text(button->timeRefresh), "1h 0m 0s");
    stored = BossInfoSave::Load(0);
    stored.damageBoss = 12000;
    for (size_t i = 0; i < stored.botScores.size(); ++i)
        stored.botScores[i].currentScore = i < 4 ? 20000 + int(i) : 100;
    stored.botScores[10].currentScore = 12000;  // a tie stays ahead of the player
    BossInfoSave::Save(0, stored);
    const int gems = hub().Gem();

    // The game is closed over the week's end and opened on Monday of week 2.
    restart(at(1, 8, 9));
    EXPECT_EQ(rank(), 5);
    EXPECT_EQ(text(button->rank), "6");
    EXPECT_FALSE(part("RewardPopup/Panel").activeSelf()) << "the reward waits for the button";
    EXPECT_EQ(BossInfoSave::Load(0).lastWeekBoss, 1);

    click();
    const int rowGems = config().rewardTops[5].gem;
    ASSERT_TRUE(part("RewardPopup/Panel").activeSelf());
    EXPECT_EQ(part("RewardPopup/Panel/Title").getComponent<engine::Text>()->text(), "Boss Duel Reward");
    stored = BossInfoSave::Load(0);
    EXPECT_EQ(stored.lastWeekBoss, 2);
    EXPECT_EQ(stored.damageBoss, 0);
    EXPECT_EQ(stored.botScores.size(), 50u);
    EXPECT_EQ(saved().pendingRewards.size(), 1u) << "the reward and the new week are saved together";

    // Closed again before the claim: the popup brings the reward back, the button no second one.
    restart(at(1, 8, 10));
    EXPECT_TRUE(part("RewardPopup/Panel").activeSelf());
    click();
    popup().Claim();
    stepSeconds(0.1f);
    EXPECT_EQ(hub().Gem(), gems + rowGems);
    restart(at(1, 9, 10));
    click();
    EXPECT_FALSE(part("RewardPopup/Panel").activeSelf());
    EXPECT_EQ(hub().Gem(), gems + rowGems);
}

TEST_F(BossDuelTest, ADuelEndingAfterTheWeekIsRewardedWhenThePanelReopens) {
    boot(at(1, 7, 23));
    click();
    BossInfoSave stored = BossInfoSave::Load(0);
    for (auto& bot : stored.botScores) bot.currentScore = 10;
    BossInfoSave::Save(0, stored);
    // The duel starts on Sunday and ends on Monday.
    panel->btnTicket->press();
    stepSeconds(1.5f);
    deviceClock().set(at(1, 8, 0));
    stored = BossInfoSave::Load(0);
    stored.damageBoss = 900;
    BossInfoSave::Save(0, stored);
    const int gems = hub().Gem();
    Trovek::BattleResult::LoadHome();
    stepSeconds(1.5f);
    ASSERT_TRUE(part("RewardPopup/Panel").activeSelf());
    EXPECT_EQ(BossInfoSave::Load(0).lastWeekBoss, 2);
    popup().Claim();
    stepSeconds(0.1f);
    EXPECT_EQ(hub().Gem(), gems + config().rewardTops[0].gem) << "first place: every bot below 900";
    panel->Close();
    click();
    EXPECT_FALSE(part("RewardPopup/Panel").activeSelf());
}

TEST_F(BossDuelTest, TheListsShowTheBoardAndTheRankRewards) {
    boot(at(3, 6, 12));
    click();
    panel->ShowLeaderBoard();
    PanelBossLeaderBoard& board = *panel->leaderBoard;
    ASSERT_EQ(board.tops.size(), 3u);
    EXPECT_EQ(board.DataSource().size(), 47u);
    EXPECT_EQ(text(board.tops[0]->rankText), "1");
    const int top = std::stoi(text(board.tops[0]->scoreText));
    const int third = std::stoi(text(board.tops[2]->scoreText));
    EXPECT_GE(top, third);
    EXPECT_EQ(board.DataSource().front()->Index, 3);
    EXPECT_EQ(text(board.self->nameText), "You");

    panel->ShowRanking();
    EXPECT_FALSE(board.sceneObject().activeSelf());
    PanelRewardRanking& ranking = *panel->rewardRanking;
    EXPECT_EQ(ranking.DataSource().size(), 50u);
    EXPECT_EQ(text(ranking.selfRanKReward->rankText), "1000");
    EXPECT_EQ(ranking.selfRanKReward->FrameBGIndex(), 1);

    // Watching a video: refused without entries, and the entry is taken only by a duel.
    Toasts toasts;
    panel->bossInfoSaveVariable->value().countADSRemain = 0;
    panel->Watch();
    EXPECT_EQ(toasts.texts, std::vector<std::string>{"No ADS remain"});
}

}  // namespace
}  // namespace hud_test
