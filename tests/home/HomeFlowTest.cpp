// The home flow: starting a battle for energy, the unlock rule, the order of the next-step
// check and the chained unlock presentations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameConfig.h"
#include "data/GameDataVariable.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/render/Sprite.h"
#include "engine/state/SharedEvent.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/VeltGroupTabUI.h"
#include "framework/ui/VeltTabUI.h"
#include "home/HomeScene.h"
#include "home/HudTest.h"
#include "home/IDailyRewardBox.h"
#include "home/ITutorialQueue.h"
#include "home/LockFeature.h"
#include "home/TransitionLoading.h"
#include "home/UnlockFeature.h"

namespace hud_test {
namespace {

// Collects the events of type E raised while the object lives: the constructor subscribes and the
// destructor unsubscribes, so a local one covers the rest of its test. Events raised earlier are
// missed, which is why tests about the first check declare it before showHome().
template <class E>
class Heard : public engine::IBusListener<E> {
public:
    Heard() { engine::EventBus::Subscribe<E>(this); }
    ~Heard() override { engine::EventBus::Unsubscribe<E>(this); }
    void OnBusEvent(const E& e) override { events.push_back(e); }
    std::vector<E> events;
};

// Builds a small home by hand under an inactive root. A test first writes its config rows, record
// and buttons, then calls showHome(), because activating the root runs the first check on whatever
// is there by then.
class HomeFlowTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        start();
        engine::SceneManager::current().addBuilder("GameScene", [](engine::SceneBuild& b) { b.root("Arena"); });
        auto& assets = engine::AssetDatabase::current();
        icon = assets.find<engine::Sprite>("IconEnergy");
        // Past the tutorials unless a test says otherwise.
        TrovekUtility::TutorialKey(TrovekUtility::Constant::Tutorial::ChestLevel);
        TrovekUtility::TutorialStep(9);
        // Starts the recovery clock at now, so no unit has come in yet and an amount set with
        // Energy() is the amount PlayNormal() sees.
        record().lastTimeEnergy = TrovekUtility::Now();
        GameConfig::Instance()->featureConfig.clear();  // each test writes its rows
        // Stays inactive until showHome(), so the components added below get their references
        // before the home starts.
        root = &engine::SceneObject::create("HomeObject", false);
        engine::SceneObject& tabsObject = engine::SceneObject::create("Menu", root->transform());
        tabs = &tabsObject.addComponent<VeltGroupTabUI>();
        for (int i = 0; i < 5; ++i)
            tabs->groupTab.emplace_back(&engine::SceneObject::create("Tab" + std::to_string(i), tabsObject.transform())
                                             .addComponent<VeltTabUI>());
        home = &engine::SceneObject::create("Home", root->transform()).addComponent<HomeScene>();
        home->GameDataVariable = hub().gameDataVariable;
        home->variableInBattle = hub().mainCharacterDataVariable;
        home->selectCharacter = assets.find<engine::SharedVariable<std::string>>("SelectCharacter");
        home->menuTab = tabs;
        home->showEndless = assets.find<engine::SharedEvent<>>("ShowEndless");
        home->showEndless->raised.add([this] { ++endless; });
        hub().showRate->raised.add([this] { ++rate; });
        hub().showBossDuelEvent->raised.add([this] { ++bossPanel; });
        engine::SceneObject& popupObject = engine::SceneObject::create("UnlockPopup", root->transform());
        popup = &popupObject.addComponent<UnlockFeature>();
        popup->container = &engine::SceneObject::create("Container", popupObject.transform()).addComponent<UIElement>();
        popup->icon = &engine::SceneObject::create("Icon", popupObject.transform()).addComponent<engine::Image>();
        // The icon flies for half a second, so the 0.6 s steps in the tests carry one flight past
        // its end.
        popup->timeMove = 0.5f;
    }
    // Makes a locked feature button under the root. The x position gives each button its own place
    // for an icon to fly to.
    LockFeature& button(GAME_FEATURE feature, float x) {
        engine::SceneObject& object = engine::SceneObject::create("Lock", root->transform());
        object.transform().position({x, 0, 0});
        LockFeature& lock = object.addComponent<LockFeature>();
        lock.feature = feature;
        lock.toggleFeature = &object.addComponent<engine::Toggle>();
        return lock;
    }
    // Appends one unlock row. The icon decides the path after unlocking: with one the feature
    // waits for its presentation, without one its button is released at once.
    void row(GAME_FEATURE feature, int chapter, int wave, bool withIcon) {
        FeatureConfig r;
        r.feature = feature;
        r.chapterUnlock = chapter;
        r.levelUnlock = wave;
        r.nameFeature = std::string(engine::enumName(feature));
        if (withIcon) r.icon = icon;
        GameConfig::Instance()->featureConfig.push_back(r);
    }
    // Counts as one visit to the home. To test a later visit, deactivate the root first and call
    // this again.
    void showHome() {
        root->setActive(true);
        step();
    }
    // The live list of features that are unlocked but not yet presented; saved() gives the stored
    // state to compare with it.
    std::vector<GAME_FEATURE>& waiting() { return record().WaittingIntroFeature; }

    engine::Sprite* icon = nullptr;
    engine::SceneObject* root = nullptr;
    VeltGroupTabUI* tabs = nullptr;
    HomeScene* home = nullptr;
    UnlockFeature* popup = nullptr;
    // Running totals of the raised events. Nothing resets them between visits, so later
    // expectations include the earlier ones.
    int endless = 0, rate = 0, bossPanel = 0;
};

TEST_F(HomeFlowTest, PlayChecksTheEnergyOfNowAndChargesOnlyAHandedOverBattle) {
    showHome();
    Heard<ShowToastEvent> toasts;
    hub().Energy(4);
    home->PlayNormal();
    ASSERT_EQ(toasts.events.size(), 1u);
    EXPECT_EQ(toasts.events[0].toastString, "Not enough energy");
    EXPECT_EQ(hub().Energy(), 4);
    EXPECT_FALSE(Ixel::Orvo::TransitionLoading::Busy());

    // 4 held, but a unit has come in since: the battle starts.
    record().lastTimeEnergy = TrovekUtility::Now().addSeconds(-GameConfig::Instance()->energyRecoverSeconds);
    // Cleared so that the 5 read below can only come from this battle: 4 held plus 1 recovered
    // makes 5, the battle takes all 5, and Energy() ends at 0.
    hub().DepositEnergy(0);
    home->PlayNormal();
    home->PlayNormal();  // a second tap while the overlay runs
    EXPECT_EQ(hub().Energy(), 0);
    EXPECT_EQ(hub().DepositEnergy(), 5);
    EXPECT_EQ(hub().battleMode(), BattleMode::Normal);
    EXPECT_TRUE(Ixel::Orvo::TransitionLoading::Busy());
    EXPECT_EQ(toasts.events.size(), 1u);
    // The charge must reach the save as well as the live record, or a restart would give the
    // energy back.
    EXPECT_EQ(saved().mainGameInventory->GetQuantity("Energy", "Currency"), 0);
    log().clear();  // the ignored tap is logged
}

// With 20 energy held the price cannot be what stops the battle, so the refusal comes from the
// hero lookup, and it has to come before any charge.
TEST_F(HomeFlowTest, AnUnknownHeroTakesNoEnergyAndStartsNothing) {
    showHome();
    hub().Energy(20);
    home->selectCharacter->value("Nobody");
    home->PlayNormal();
    EXPECT_EQ(hub().Energy(), 20);
    EXPECT_EQ(hub().DepositEnergy(), 0);
    EXPECT_FALSE(Ixel::Orvo::TransitionLoading::Busy());
    EXPECT_TRUE(log().containsSubstring("no hero record \"Nobody\""));
    log().clear();
}

TEST_F(HomeFlowTest, ALoadTheOverlayRefusesIsNotCharged) {
    showHome();
    hub().Energy(20);
    // An inactive overlay turns the load down. The energy may be taken only once the load is
    // accepted, so both amounts must stay as they were.
    Ixel::Orvo::TransitionLoading::Instance()->sceneObject().setActive(false);
    home->PlayNormal();
    EXPECT_EQ(hub().Energy(), 20);
    EXPECT_EQ(hub().DepositEnergy(), 0);
    EXPECT_TRUE(log().containsSubstring("the overlay is inactive"));
    log().clear();
}

// A feature unlocks when its chapter is below the best one, or equal to it with its wave reached.
// UnlockReachedFeatures() returns true only when the call unlocked something new, so a repeat on
// the same data returns false.
TEST_F(HomeFlowTest, UnlockRule) {
    struct Case {
        int bestZone, bestWave, chapter, wave;
        bool unlocked;
    };
    const Case cases[] = {
        {2, 0, 1, 9, true},   // an earlier chapter, whatever its wave
        {2, 4, 2, 5, false},  // the best chapter, its wave not reached
        {2, 5, 2, 5, true},
        {2, 9, 3, 0, false},  // a later chapter never
    };
    for (const Case& c : cases) {
        // row() appends, so without this the 1-9 row of the first case would stay and unlock HUNT
        // in the second case, where false is expected.
        GameConfig::Instance()->featureConfig.clear();
        row(GAME_FEATURE::HUNT, c.chapter, c.wave, false);
        GameData data;
        data.BestZone = c.bestZone;
        data.BestWave = c.bestWave;
        EXPECT_EQ(HomeScene::UnlockReachedFeatures(data), c.unlocked) << c.bestZone << "-" << c.bestWave;
        EXPECT_EQ(data.IsFeatureUnlocked(GAME_FEATURE::HUNT), c.unlocked);
        EXPECT_EQ(HomeScene::UnlockReachedFeatures(data), false) << "once";
    }
}

TEST_F(HomeFlowTest, ThePendingEquipmentTutorialStopsTheCheckAndGrantsOneKey) {
    TrovekUtility::TutorialKey(TrovekUtility::Constant::Tutorial::Equipment);
    TrovekUtility::TutorialStep(0);
    row(GAME_FEATURE::TALENT, 1, 0, true);
    record().BestZone = 1;
    Heard<UnlockFeatureAnimationEvent> presentations;
    // Starts on another tab, so that ending on tab 0 shows the tutorial step moved the menu.
    tabs->currentTab = 3;
    showHome();
    EXPECT_EQ(inventory().GetQuantity("Key2", "Currency"), 1);
    EXPECT_EQ(tabs->currentTab, 0);
    EXPECT_TRUE(presentations.events.empty()) << "nothing after the tutorial step";
    // The unlock pass runs before the tutorial step: TALENT is already queued although its
    // presentation was held back.
    EXPECT_EQ(waiting(), std::vector<GAME_FEATURE>{GAME_FEATURE::TALENT});
    home->CheckTutorial(false);
    EXPECT_EQ(inventory().GetQuantity("Key2", "Currency"), 1) << "never a second key while one is held";
}

// Follows the whole chain: the check unlocks all three rows, releases FUSE, and presents TALENT.
// When its icon arrives the button is released and the check runs again, which presents HUNT.
TEST_F(HomeFlowTest, FeaturesArePresentedOneAfterAnotherAndSaved) {
    row(GAME_FEATURE::TALENT, 1, 0, true);
    row(GAME_FEATURE::HUNT, 1, 0, true);
    row(GAME_FEATURE::FUSE, 1, 0, false);
    record().BestZone = 1;
    LockFeature& talent = button(GAME_FEATURE::TALENT, 100);
    LockFeature& hunt = button(GAME_FEATURE::HUNT, -100);
    LockFeature& fuse = button(GAME_FEATURE::FUSE, 0);
    int huntAnimations = 0;
    hunt.animationUmlock.add([&] { ++huntAnimations; });
    Heard<UnlockFeatureAnimationEvent> presentations;
    showHome();
    EXPECT_TRUE(fuse.toggleFeature->isOn()) << "without an icon: released at once";
    ASSERT_EQ(presentations.events.size(), 1u);
    EXPECT_EQ(presentations.events[0].feature, GAME_FEATURE::TALENT);
    EXPECT_EQ(popup->container->IsActive(), true);
    EXPECT_FALSE(talent.toggleFeature->isOn()) << "still locked until its icon arrives";
    // The queue keeps the order of the rows, and TALENT is still in the save while its icon is
    // flying.
    EXPECT_EQ(saved().WaittingIntroFeature, (std::vector<GAME_FEATURE>{GAME_FEATURE::TALENT, GAME_FEATURE::HUNT}));

    stepSeconds(0.6f);
    EXPECT_TRUE(talent.toggleFeature->isOn());
    ASSERT_EQ(presentations.events.size(), 2u) << "the arrival runs the check again";
    EXPECT_EQ(presentations.events[1].feature, GAME_FEATURE::HUNT);
    EXPECT_EQ(rate, 1) << "the talents ask for the rate prompt";
    stepSeconds(0.6f);
    EXPECT_TRUE(hunt.toggleFeature->isOn());
    EXPECT_EQ(huntAnimations, 1);
    EXPECT_TRUE(waiting().empty());
    EXPECT_TRUE(saved().WaittingIntroFeature.empty()) << "a presentation is never shown twice";
    EXPECT_TRUE(popup->container->IsActive()) << "each presentation closes the popup 3 s of game time after it";
    // About 3.2 s have now passed since the first presentation, so its 3 s timer has closed the
    // popup, although the second presentation began only about 0.5 s after the first.
    stepSeconds(2.0f);
    EXPECT_FALSE(popup->container->IsActive());
}

TEST_F(HomeFlowTest, EndlessOnlyFromTheStartAfterANormalBattleAndTheRatePromptOncePerVisit) {
    record().BestZone = 3;
    row(GAME_FEATURE::ENDLESS_SALE, 1, 0, false);
    TrovekUtility::IsWinGame(true);
    showHome();
    // The endless offer ends this check, so the rate prompt, which comes later in the order, is
    // not reached yet.
    EXPECT_EQ(endless, 1);
    EXPECT_EQ(rate, 0);
    home->CheckTutorial(false);  // a completion event, not the start
    EXPECT_EQ(endless, 1);
    EXPECT_EQ(rate, 1);
    home->CheckTutorial(false);
    EXPECT_EQ(rate, 1) << "once per activation";

    // Leaving and returning starts a new visit, which allows one more rate prompt. After a boss
    // battle the endless offer is skipped, so the same check gets as far as the prompt.
    root->setActive(false);
    hub().battleMode(BattleMode::Boss);
    showHome();
    EXPECT_EQ(endless, 1) << "not after a boss duel";
    EXPECT_EQ(rate, 2);
    EXPECT_EQ(bossPanel, 1);
    EXPECT_EQ(tabs->currentTab, HomeScene::BossDuelTab);

    // The new visit would allow a third prompt, so the total staying at 2 shows that the stored
    // preference holds it back.
    engine::PreferenceStore::current().setInt("IsRated", 1);
    root->setActive(false);
    hub().battleMode(BattleMode::Mine);
    showHome();
    EXPECT_EQ(rate, 2) << "rated games are not asked";
}

TEST_F(HomeFlowTest, TheStartSetsTheTimeScaleAfterAShortRealDelay) {
    // Game time stands still at scale 0, so a delay counted in game time would never end; it has
    // to run on real time.
    engine::Time::timeScale(0);
    showHome();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    stepSeconds(0.1f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(HomeFlowTest, ALockedButtonToastsItsChapterAndWave) {
    row(GAME_FEATURE::HUNT, 3, 7, false);
    Heard<ShowToastEvent> toasts;
    button(GAME_FEATURE::HUNT, 0).ShowToast();
    // CHALLENGE has no row in the config, so its toast falls back to 0-0 instead of failing.
    button(GAME_FEATURE::CHALLENGE, 0).ShowToast();
    ASSERT_EQ(toasts.events.size(), 2u);
    EXPECT_EQ(toasts.events[0].toastString, "Unlock at chapter 3-7");
    EXPECT_EQ(toasts.events[1].toastString, "Unlock at chapter 0-0");
}

// Stays due after being shown, so every check that gets as far as the daily box adds one to shown.
// Tests use that number to count checks.
class FakeDailyBox : public engine::Component, public IDailyRewardBox {
public:
    bool due = true;
    int shown = 0;
    bool CheckShow() override { return due; }
    void Show() override { ++shown; }
};

class FakeTutorials : public engine::Component, public ITutorialQueue {
public:
    // Gives the chest tutorial two steps and no count for other keys, which lets a test tell a
    // finished tutorial from an unknown one.
    std::optional<int> CountStep(const std::string& key) const override {
        if (key == TrovekUtility::Constant::Tutorial::ChestLevel) return 2;
        return std::nullopt;
    }
};

// Each check stops at the first thing it has to show, so three checks are needed to walk through
// the chest tutorial, the daily box and the presentation in turn.
TEST_F(HomeFlowTest, TheChestTutorialThenTheDailyBoxComeBeforeAPresentation) {
    // Never handed to the home; it only has to exist in the scene to be found.
    auto& box = engine::SceneObject::create("Daily").addComponent<FakeDailyBox>();
    row(GAME_FEATURE::DAILY_LOGIN, 1, 0, false);
    row(GAME_FEATURE::TALENT, 1, 0, true);
    record().BestZone = 2;
    TrovekUtility::TutorialStep(0);
    Heard<UnlockFeatureAnimationEvent> presentations;
    showHome();
    EXPECT_EQ(TrovekUtility::TutorialStep(), 1) << "the first chapter chest is due: its tutorial starts";
    EXPECT_EQ(box.shown, 0);
    EXPECT_TRUE(presentations.events.empty());

    // The step is now 1, so the chest tutorial does not start again and the check moves on to the
    // daily box.
    home->CheckTutorial(false);
    EXPECT_EQ(box.shown, 1) << "the daily login is unlocked and a reward day is due";
    EXPECT_TRUE(presentations.events.empty());

    box.due = false;
    home->CheckTutorial(false);
    ASSERT_EQ(presentations.events.size(), 1u);
    EXPECT_EQ(presentations.events[0].feature, GAME_FEATURE::TALENT);
    EXPECT_FALSE(presentations.events[0].pos) << "no button in the scene: no flight";
}

TEST_F(HomeFlowTest, AFinishedTutorialOrANewTutorialKeyRunsTheCheckAgain) {
    engine::SceneObject::create("Tutorials").addComponent<FakeTutorials>();
    auto& box = engine::SceneObject::create("Daily").addComponent<FakeDailyBox>();  // shown by every check
    row(GAME_FEATURE::DAILY_LOGIN, 1, 0, false);
    record().BestZone = 2;
    // At step 1 the chest tutorial has already begun, so the first check passes it and reaches the
    // box.
    TrovekUtility::TutorialStep(1);
    showHome();
    EXPECT_EQ(box.shown, 1);
    TrovekUtility::TutorialStep(2);  // the chest tutorial has two steps: not finished yet
    EXPECT_EQ(box.shown, 1);
    // Step 3 is past the two steps of the tutorial, which makes it finished and runs the check at
    // once.
    TrovekUtility::TutorialStep(3);
    EXPECT_EQ(box.shown, 2);
    TrovekUtility::TutorialKey("Other");  // no tutorial of that key; the check follows a moment later
    EXPECT_EQ(box.shown, 2);
    stepSeconds(0.05f);
    EXPECT_EQ(box.shown, 3);
}

}  // namespace
}  // namespace hud_test
