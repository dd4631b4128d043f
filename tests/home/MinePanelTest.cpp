// The dungeon mine's panel in the booted home scene: the daily tickets, the next level and the
// replay with their refusals, the level index handed to the battle, the one video ticket a day
// and what each step writes to the store.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/MineProgress.h"
#include "data/TrovekUtility.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "home/DungeonMinePopup.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/HudTest.h"
#include "home/RewardedVideo.h"
#include "home/ShowToastEvent.h"
#include "home/TransitionLoading.h"

namespace hud_test {
namespace {

using Trovek::MineProgress;

// Boots the home scene, opens the mine panel and presses its buttons, then compares the panel, the
// inventory, the save store and the level index meant for the battle. Refusals reach the tests as
// toast events on the bus, which this listener collects as text. Tickets are read twice, live and
// from the saved game, so that a step that forgets to save shows up. The launch has to come first
// in each test, since it subscribes the listener and builds the scene the panel is looked up in.
struct Toasts : engine::IBusListener<ShowToastEvent> {
    std::vector<std::string> texts;
    Toasts() = default;
    // Subscribing is a separate call because the listener is a fixture member and is constructed
    // before SetUp has run.
    void listen() { engine::EventBus::Subscribe<ShowToastEvent>(this); }
    ~Toasts() override { engine::EventBus::Unsubscribe<ShowToastEvent>(this); }
    // The bus is handed the address of this object, so a copy would not be subscribed and its
    // destructor would unsubscribe something never registered.
    Toasts(const Toasts&) = delete;
    Toasts& operator=(const Toasts&) = delete;
    void OnBusEvent(const ShowToastEvent& e) override { texts.push_back(e.toastString); }
};

class MinePanelTest : public HudTest {
protected:
    void TearDown() override {
        RewardedVideo::Replace({});
        HudTest::TearDown();
    }
    // A run past its first launch, at home.
    void launch() {
        toasts.listen();  // on this test's world
        // Saved before the boot, which otherwise would find no such entry and could treat the run
        // as a first launch.
        engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
        ASSERT_TRUE(HomeSceneLoader::Boot());
        stepSeconds(6.5f);
        ASSERT_FALSE(Ixel::Orvo::TransitionLoading::Busy());
        ASSERT_NE(world().findScene("HomeScene"), nullptr);
        panel().btnOpen->press();
        ASSERT_TRUE(panel().container->IsActive());
    }
    DungeonMinePopup& panel() {
        auto* found = world().findObjectOfType<DungeonMinePopup>(true);
        // Throws because the ASSERT macros of GoogleTest work only in functions that return void,
        // and this one returns a reference.
        if (!found) throw engine::Error("no mine panel in the home scene");
        return *found;
    }
    int tickets() { return inventory().GetQuantity("MineTicket", "Currency"); }
    int savedTickets() {
        const GameData stored = saved();
        // The -1 keeps a save without an inventory apart from a saved count of zero.
        return stored.mainGameInventory ? stored.mainGameInventory->GetQuantity("MineTicket", "Currency") : -1;
    }
    bool shown(const engine::Ref<engine::Button>& button) { return button && button->sceneObject().activeSelf(); }
    std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
    bool inBattle() { return world().findScene("GameScene") != nullptr; }
    // A video stand-in: watched to its reward at once, or never ready.
    void videos(bool watched) {
        RewardedVideo::Replace([this, watched](std::function<void()> success, std::optional<std::string> placement) {
            // The placement is recorded before the outcome, so a video that gives no reward leaves
            // its trace too.
            placements.push_back(placement.value_or(""));
            if (watched) success();
        });
    }
    Toasts toasts;
    std::vector<std::string> placements;
};

TEST_F(MinePanelTest, ANewPlayerHasLevelOneAndTwoTicketsAndPlaysIndexZero) {
    launch();
    EXPECT_EQ(panel().Level(), 1);
    EXPECT_EQ(tickets(), 2);
    EXPECT_EQ(text(panel().textLevelChallenge), "Level 1");
    EXPECT_EQ(text(panel().textRemain), "Tickets: 2");
    EXPECT_TRUE(shown(panel().btnPlayNext));
    EXPECT_FALSE(shown(panel().btnADS));
    EXPECT_EQ(engine::SaveStore::current().load(MineProgress::LastDayKey, 0), 1);
    EXPECT_EQ(savedTickets(), 2) << "the day's tickets are saved with the day";

    // At level 1 nothing has been passed, so the replay is refused with a toast, and neither a
    // ticket nor a scene change follows.
    panel().btnPlay->press();
    EXPECT_EQ(toasts.texts, std::vector<std::string>{"You must pass at least 1 level to play"});
    EXPECT_EQ(tickets(), 2);
    EXPECT_FALSE(Ixel::Orvo::TransitionLoading::Busy());

    panel().btnPlayNext->press();
    // The battle counts levels from zero: level 1 on the panel is index 0.
    EXPECT_EQ(TrovekUtility::LevelChallenge(), 0);
    EXPECT_EQ(hub().battleMode(), BattleMode::Mine);
    EXPECT_EQ(tickets(), 1);
    // The spent ticket is already in the store here, before the battle scene has loaded, so
    // quitting during the transition does not return it.
    EXPECT_EQ(savedTickets(), 1);
    EXPECT_FALSE(panel().container->IsActive());
    EXPECT_EQ(hub().Energy(), 30) << "the mine takes no energy";
    stepSeconds(1.5f);
    EXPECT_TRUE(inBattle());
}

TEST_F(MinePanelTest, LevelFiveWithOneTicketPlaysIndexFourAndAReplayIndexThree) {
    launch();
    hub().levelChallenge->value(5);
    inventory().SetQuantity("MineTicket", "Currency", 1);
    EXPECT_EQ(text(panel().textLevelChallenge), "Level 5");
    EXPECT_EQ(MineProgress::SavedLevel(), 5);
    panel().PlayNext();
    EXPECT_EQ(TrovekUtility::LevelChallenge(), 4);
    EXPECT_EQ(tickets(), 0);
    // A replay goes to the last level passed: with level 5 next, that is level 4, or index 3.
    EXPECT_EQ(MineProgress::ReplayIndex(5), 3);
    stepSeconds(1.5f);
    EXPECT_TRUE(inBattle());
}

TEST_F(MinePanelTest, AReplayNeedsATicketAndALevelPastTheLastPlaysTheLastLevel) {
    launch();
    hub().levelChallenge->value(3);
    inventory().SetQuantity("MineTicket", "Currency", 0);
    panel().Play();
    // Both ways into the battle check the ticket, so the same refusal is expected twice.
    panel().PlayNext();
    EXPECT_EQ(toasts.texts, (std::vector<std::string>{"You need ticket to play", "You need ticket to play"}));
    EXPECT_FALSE(Ixel::Orvo::TransitionLoading::Busy());

    hub().levelChallenge->value(9);  // all six levels passed, and more
    inventory().SetQuantity("MineTicket", "Currency", 1);
    panel().Play();
    // Level 9 would replay index 9 - 2 = 7, which is held to 5, the last index of six levels.
    EXPECT_EQ(TrovekUtility::LevelChallenge(), 5);
    EXPECT_EQ(tickets(), 0);
}

TEST_F(MinePanelTest, ANewDayTurnsFiveTicketsIntoTwoAndGivesBackTheVideoTicket) {
    launch();
    inventory().SetQuantity("MineTicket", "Currency", 5);
    // Marks the day's video as used, so that the 1 expected after the day change can come only
    // from the reset.
    engine::SaveStore::current().save(MineProgress::VideoKey, 0);
    step();
    EXPECT_EQ(tickets(), 5) << "the same day";
    deviceClock().advance(engine::TimeSpan::fromHours(24));
    step();
    // The new day sets the count to two instead of adding two, so the surplus of 5 is lost.
    EXPECT_EQ(tickets(), 2);
    EXPECT_EQ(savedTickets(), 2);
    EXPECT_EQ(engine::SaveStore::current().load(MineProgress::LastDayKey, 0), 2);
    EXPECT_EQ(MineProgress::SavedVideos(), 1);
    EXPECT_EQ(text(panel().textRemain), "Tickets: 2");
}

TEST_F(MinePanelTest, OneVideoTicketADaySavedWithTheTicketItGrants) {
    launch();
    inventory().SetQuantity("MineTicket", "Currency", 0);
    // With no tickets but a video left, the video button takes the place of the play button.
    EXPECT_TRUE(shown(panel().btnADS));
    EXPECT_FALSE(shown(panel().btnPlayNext));

    videos(false);  // no ad: nothing is given
    panel().btnADS->press();
    EXPECT_EQ(tickets(), 0);
    // A video that never reaches its reward must not use up the day's allowance either.
    EXPECT_EQ(MineProgress::SavedVideos(), 1);

    videos(true);
    panel().btnADS->press();
    EXPECT_EQ(placements.back(), "DungeonMineTicket");
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(savedTickets(), 1);
    EXPECT_EQ(MineProgress::SavedVideos(), 0);
    EXPECT_EQ(panel().countADSRemain->value(), 0);
    EXPECT_FALSE(shown(panel().btnADS));
    EXPECT_TRUE(shown(panel().btnPlayNext));

    inventory().SetQuantity("MineTicket", "Currency", 0);
    EXPECT_FALSE(shown(panel().btnADS)) << "the day's video ticket is used";
    EXPECT_TRUE(shown(panel().btnPlayNext)) << "its refusal stays in reach";
    // Called directly because the button is hidden in this state; the method makes its own check
    // and refuses.
    panel().WatchADS();
    EXPECT_EQ(toasts.texts.back(), "No ADS remain");
    EXPECT_EQ(tickets(), 0);

    deviceClock().advance(engine::TimeSpan::fromHours(24));
    step();
    EXPECT_EQ(MineProgress::SavedVideos(), 1);
}

}  // namespace
}  // namespace hud_test
