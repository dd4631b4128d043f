// The hunt: item rolls per whole 20 minutes within the 24 hours after a claim, coins and
// experience by the hour, the claim and the quick recons through the reward popup, the daily
// counts, a clock moved back, the settings check, the small scene and a run that ends before
// the popup is claimed.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/TrovekUtility.h"
#include "data/inventory/SimpleItemExtractConfig.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EventBus.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "home/EnergyService.h"
#include "home/HudTest.h"
#include "home/HuntButton.h"
#include "home/HuntConfig.h"
#include "home/HuntPanel.h"
#include "home/HuntReward.h"
#include "home/LockFeature.h"
#include "home/RewardedVideo.h"
#include "home/ShowToastEvent.h"

namespace hud_test {
namespace {

using engine::TimeSpan;

// Gives lines such as "Coin 60" in list order. A line without an item shows as "?" instead of
// crashing the comparison.
std::vector<std::string> linesOf(const std::vector<ItemWithQuantity>& list) {
    std::vector<std::string> out;
    for (const ItemWithQuantity& line : list)
        out.push_back((line.item ? line.item->ID : std::string("?")) + " " + std::to_string(line.quantity));
    return out;
}

// Skips the panel's empty lines, then formats the rest as the list version does, so both kinds can
// be compared with the same expected text.
std::vector<std::string> linesOf(const RewardPanel& panel) {
    std::vector<ItemWithQuantity> list;
    for (const RewardLine& line : panel.DataSource())
        if (line) list.push_back(*line);
    return linesOf(list);
}

// Puts the hunt screen on top of the HUD fixture. Time is moved through the device clock, rewards
// are first pending in the panel, and they reach the inventory only when the popup is claimed.
class HuntTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::seed(7);
        begin();
    }

    // The game manager, the HUD and the hunt screen of the content; every roll gives one
    // "Ore", so the Ore count is the number of rolls.
    void begin() {
        start();
        // Starts energy recovery from now, so units earned since an older time cannot upset the
        // exact energy counts.
        record().lastTimeEnergy = TrovekUtility::Now();
        toasts = std::make_unique<Toasts>();
        HuntConfig* settings = engine::AssetDatabase::current().find<HuntConfig>("HuntConfig");
        // The settings are dereferenced right below. A failure here leaves begin with the hunt
        // panel not yet created.
        ASSERT_NE(settings, nullptr);
        auto roll = std::make_unique<SimpleItemExtractConfig>();
        roll->item = ore;
        settings->rewards.clear();
        settings->rewards.push_back(std::move(roll));
        huntObject = &engine::AssetDatabase::current().find<engine::ObjectTemplate>("HuntPanel")->instantiate();
        hunt = huntObject->getComponent<HuntPanel>();
        hunt->selectCharacter->value("Knight");
        // Takes the place of the rewarded video: it notes the placement asked for and, if adReady
        // is set, reports success at once, so the reward follows within the same call.
        RewardedVideo::Replace([this](std::function<void()> success, std::optional<std::string> placement) {
            placements.push_back(placement.value_or(""));
            if (adReady) success();
        });
        step();
    }

    // Moves the clock without running a frame, which is why the tests step before they read the
    // AFK time.
    void advance(TimeSpan by) { deviceClock().advance(by); }
    void minutes(double m) { advance(TimeSpan::fromMinutes(m)); }
    HuntConfig& settings() { return *hunt->config; }
    std::vector<std::string> pending() { return linesOf(*hunt->rewardDisplayPanel); }
    std::string textOf(const engine::Ref<engine::Text>& t) { return t->text(); }
    // The frames after the claim let the popup finish before a test reads the inventory or claims
    // again.
    void claimPopup() {
        popup().Claim();
        stepSeconds(0.05f);
    }
    // Both clocks at now and no saved rolls, as after a claim.
    void restartClocks() {
        // StartHunt moves the clocks; the saved rolls are cleared separately so that one table row
        // does not carry over into the next.
        hunt->StartHunt();
        record().spawnedReward.clear();
    }

    std::unique_ptr<Toasts> toasts;
    engine::SceneObject* huntObject = nullptr;
    HuntPanel* hunt = nullptr;
    std::vector<std::string> placements;
    bool adReady = true;
};

TEST_F(HuntTest, ItemsRollPerWholeTwentyMinutesAndAPartialPeriodCarriesOver) {
    struct Case {
        double minutes;
        int rolls;
    };
    // 19 minutes hold no whole period, 20 hold exactly one, and 65 hold three with 5 minutes left
    // over.
    for (const Case c : {Case{19, 0}, Case{20, 1}, Case{65, 3}}) {
        restartClocks();
        const engine::DateTime from = TrovekUtility::Now();
        minutes(c.minutes);
        hunt->Show();
        EXPECT_EQ(inventory().GetQuantity(ore), 0) << c.minutes;  // pending, not granted
        int held = 0;
        // Summed over the slots, so the check does not depend on how the rolls are spread among
        // them.
        for (const SlotInventory& s : record().spawnedReward) held += s.quantity;
        EXPECT_EQ(held, c.rolls) << c.minutes;
        // The roll clock moves by whole periods, not to the present: after 65 minutes it stands at
        // 60. Setting it to now would lose the remaining 5 minutes.
        EXPECT_EQ(HuntPanel::LastTimeSpawnReward(), from + TimeSpan::fromMinutes(20.0 * c.rolls)) << c.minutes;
    }
    // The 5 minutes left of the 65 count towards the next roll: 15 more make one.
    minutes(15);
    // 5 + 15 makes a whole period, so the three rolls of the last row become four. Ore comes last
    // in the list, after coins and experience.
    hunt->Show();
    EXPECT_EQ(pending().back(), "Ore 4");
}

TEST_F(HuntTest, CoinsAndExperienceAccrueByTheHourCappedAtADay) {
    struct Case {
        double coinRate, expRate, hours;
        std::vector<std::string> lines;
        std::string afk;
    };
    // Half an hour at 120 and 50 an hour gives 60 and 25, with one whole 20-minute period. Thirty
    // hours count as 24: 120 * 24 = 2880, 50 * 24 = 1200 and 3 * 24 = 72 rolls. A rate of 99.9 is
    // cut to 99, not rounded. In the last row, experience comes to 0.25 and 15 minutes give no
    // roll.
    const std::vector<Case> cases = {
        {120, 50, 0.5, {"Coin 60", "Exp 25", "Ore 1"}, "AFK Time: 0h 30m 0s"},
        {120, 50, 30, {"Coin 2880", "Exp 1200", "Ore 72"}, "AFK Time: 24h 0m 0s"},
        {99.9, 0, 1, {"Coin 99", "Ore 3"}, "AFK Time: 1h 0m 0s"},
        // An amount below 1 adds no entry.
        {120, 1, 0.25, {"Coin 30"}, "AFK Time: 0h 15m 0s"},
    };
    for (const Case& c : cases) {
        restartClocks();
        settings().coinPerHour = ProgressValue(static_cast<float>(c.coinRate));
        settings().expPerHour = ProgressValue(static_cast<float>(c.expRate));
        advance(TimeSpan::fromHours(c.hours));
        hunt->Show();
        step();
        EXPECT_EQ(pending(), c.lines) << c.hours;
        EXPECT_EQ(textOf(hunt->textAFKTime), c.afk);
        // The rate label is cut to a whole number too, so 99.9 reads "99/Hour".
        EXPECT_EQ(textOf(hunt->textCoin), std::to_string(static_cast<int>(c.coinRate)) + "/Hour");
    }
}

TEST_F(HuntTest, AfterTwoDaysAwayOnly72RollsWaitUntilTheClaim) {
    // Twice the cap: 24 hours at three rolls an hour is 72, and coins and experience stop at the
    // same day.
    advance(TimeSpan::fromHours(48));
    hunt->Show();
    EXPECT_EQ(pending(), (std::vector<std::string>{"Coin 2880", "Exp 1200", "Ore 72"}));
    minutes(1);
    hunt->Show();  // a second opening rolls nothing more
    EXPECT_EQ(pending().back(), "Ore 72");

    const int coins = hub().Coin();
    // The claim moves both clocks and empties the screen at once, although coins and items arrive
    // only with claimPopup below. Otherwise the same hours could be claimed again while the popup
    // is open.
    hunt->claimButton->onClick.invoke();
    EXPECT_EQ(HuntPanel::LastTimeClaim(), TrovekUtility::Now());
    EXPECT_EQ(HuntPanel::LastTimeSpawnReward(), TrovekUtility::Now());
    EXPECT_TRUE(record().spawnedReward.empty());
    EXPECT_TRUE(pending().empty());
    claimPopup();
    EXPECT_EQ(inventory().GetQuantity(ore), 72);
    EXPECT_EQ(hub().Coin(), coins + 2880);

    minutes(20);
    hunt->Show();
    // A third of an hour at 120 and 50: 40 coins, 16.67 experience cut to 16, and one roll. The
    // two days before the claim no longer count.
    EXPECT_EQ(pending(), (std::vector<std::string>{"Coin 40", "Exp 16", "Ore 1"}));
}

TEST_F(HuntTest, NothingPendingIsRefusedWithAToast) {
    hunt->Claim();
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"No reward to claim"}));
    // The refusal must leave no pending reward behind, or an empty popup could follow.
    EXPECT_TRUE(record().pendingRewards.empty());
}

TEST_F(HuntTest, AQuickReconGrantsSixHoursAndThePreviewShowsCoinAndExperience) {
    const int coins = hub().Coin();
    hunt->quickReconButton->onClick.invoke();
    EXPECT_TRUE(hunt->panelQuickRecon->sceneObject().activeSelf());
    // Six hours at the normal rates: 6 * 120 = 720, 6 * 50 = 300 and 6 * 3 = 18 rolls. The preview
    // leaves out the Ore, but the cached list holds it, and the claim below grants all of it.
    EXPECT_EQ(linesOf(hunt->cacheRewardQuickRecon), (std::vector<std::string>{"Coin 720", "Exp 300", "Ore 18"}));
    EXPECT_EQ(linesOf(*hunt->rewardQuickRecon), (std::vector<std::string>{"Coin 720", "Exp 300"}));

    hunt->reconFreeButton->onClick.invoke();
    EXPECT_EQ(placements, (std::vector<std::string>{"QuickReconFree"}));
    EXPECT_EQ(hunt->countQuickReconFree->value(), 1);
    // The default is 0, so a count that was never saved would fail here instead of passing by
    // chance.
    EXPECT_EQ(engine::SaveStore::current().load("CountQuickReconFree", 0), 1);
    claimPopup();
    EXPECT_EQ(hub().Coin(), coins + 720);
    EXPECT_EQ(inventory().GetQuantity(ore), 18);
    // The idle hunt is not touched.
    EXPECT_TRUE(record().spawnedReward.empty());
}

TEST_F(HuntTest, DailyCountsRefuseWhenUsedUpAndComeBackOnANewDay) {
    // Enough for the four energy recons of a day at 10 each, with 5 left over.
    hub().Energy(45);
    hunt->QuickRecon();
    for (int i = 0; i < 3; ++i) hunt->ClaimReconFree();
    // The fifth try finds neither a count nor enough energy. The toast names the count, so the
    // count is checked before the energy.
    for (int i = 0; i < 5; ++i) hunt->ClaimReconEnergy();
    EXPECT_EQ(toasts->shown,
              (std::vector<std::string>{"Not enough Free Quick Recon Available", "Not enough Quick Recon Available"}));
    EXPECT_EQ(placements.size(), 2u);  // no video asked for the third
    EXPECT_EQ(hub().Energy(), 5);
    EXPECT_EQ(textOf(hunt->countFreeQuickReconText), "Available\nAttempts: 0");
    EXPECT_EQ(textOf(hunt->countEnergyQuickReconText), "Available\nAttempts: 0");
    claimPopup();

    // Past midnight with the screen left open: the next quick recon resets the counts first.
    const engine::DateTime at = TrovekUtility::Now();
    // One second into tomorrow, local time. addDays carries over the end of a month or year.
    deviceClock().set(
        engine::DateTime(at.year(), at.month(), at.day(), 0, 0, 1, engine::DateTimeKind::Local).addDays(1));
    // Without this, energy earned over the jump would be added to the 20 set below, and the 10
    // left after one recon would not be exact.
    record().lastTimeEnergy = TrovekUtility::Now();
    toasts->shown.clear();
    hub().Energy(20);
    hunt->ClaimReconEnergy();
    EXPECT_TRUE(toasts->shown.empty());
    // Back to four and one used at once. The free count returns to its full two, though only an
    // energy recon was asked for.
    EXPECT_EQ(hunt->countQuickReconEnergy->value(), 3);
    EXPECT_EQ(hunt->countQuickReconFree->value(), 2);
    EXPECT_EQ(engine::SaveStore::current().load("CountQuickReconEnergy", 0), 3);
    EXPECT_EQ(hub().Energy(), 10);
    claimPopup();

    // Below 10 energy the energy recon is refused; the energy model is asked first, so the
    // units earned since the last gain count.
    hub().Energy(5);
    hunt->ClaimReconEnergy();
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"Not enough energy"}));
    hub().Energy(9);
    record().lastTimeEnergy = TrovekUtility::Now();
    // Time for exactly one unit: 9 + 1 = 10, just enough for one recon, which leaves 0.
    advance(TimeSpan::fromSeconds(EnergyService::timePerEnergy() + 1));
    hunt->ClaimReconEnergy();
    EXPECT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(hub().Energy(), 0);
    // Down from 3 by one: the attempt refused for lack of energy did not use up a count.
    EXPECT_EQ(hunt->countQuickReconEnergy->value(), 2);
    claimPopup();
}

TEST_F(HuntTest, AClockMovedBackGivesNothingAndReBases) {
    minutes(30);
    // A claim first, so that the claim time is known and nothing is pending when the clock goes
    // back.
    hunt->Claim();
    claimPopup();
    const engine::DateTime claimed = HuntPanel::LastTimeClaim();

    advance(TimeSpan::fromHours(-2));
    hunt->Show();
    step();
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(textOf(hunt->textAFKTime), "AFK Time: 0h 0m 0s");
    // The claim time now lies in the future, so showing the screen moves it to the present, two
    // hours earlier. Left alone, it would block accrual until the clock caught up.
    EXPECT_EQ(HuntPanel::LastTimeClaim(), claimed - TimeSpan::fromHours(2));
    minutes(30);  // accrual runs from the new base, not from the old claim
    step();
    EXPECT_EQ(textOf(hunt->textAFKTime), "AFK Time: 0h 30m 0s");
    hunt->Show();
    EXPECT_EQ(pending(), (std::vector<std::string>{"Coin 60", "Exp 25", "Ore 1"}));

    // Forward two days, then back: the 72 rolls of the jump are all there is until a claim.
    restartClocks();
    advance(TimeSpan::fromHours(48));
    hunt->Show();
    // One hour after the claim in all. Coins and experience follow the clock (120 and 50), while
    // the 72 rolls are already saved and stay, with no more added.
    advance(TimeSpan::fromHours(-47));
    hunt->Show();
    EXPECT_EQ(pending(), (std::vector<std::string>{"Coin 120", "Exp 50", "Ore 72"}));
}

TEST_F(HuntTest, ARunEndingBeforeThePopupIsClaimedKeepsTheClaimAndItsClocksTogether) {
    static std::atomic<int> counter{0};
    // Cleans up through its destructor, so a failed ASSERT that leaves the test early still
    // restores the store and the data directory. The store is swapped before the folder is
    // deleted, because the database lies inside it.
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("trovek-hunt-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        Folder() {
            std::filesystem::remove_all(path);
            engine::DataDirectory::set(path);
        }
        ~Folder() {
            engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
            engine::DataDirectory::set(std::nullopt);
            std::filesystem::remove_all(path);
        }
    } folder;
    const auto reopen = [] {
        engine::SaveStore::setCurrent(engine::SaveStore::open(engine::DataDirectory::databaseFile()));
    };
    // Plays the end of one run and the start of the next. The in-memory store goes in first, so
    // anything saved while the world comes down cannot reach the file. The clock is carried over
    // by hand, and the database is open again before the game manager starts. loadContent and
    // begin also renew the fixture's pointers into the old world.
    const auto restart = [&] {
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        const engine::DateTime at = deviceClock().now();
        resetWorld();
        deviceClock().set(at);
        reopen();
        loadContent();
        begin();
    };
    // The fixture started on an in-memory store; this moves the test onto the database.
    restart();
    // The default is 1, so reading 0 shows that the value was really written.
    EXPECT_EQ(engine::SaveStore::current().load("FirstHunt", 1), 0);
    minutes(90);
    hunt->Show();
    hunt->Claim();
    // Written at once, in the claim's own write.
    const GameData stored = engine::SaveStore::current().load("MainGame", GameData{});
    ASSERT_EQ(stored.pendingRewards.size(), 1u);
    EXPECT_TRUE(stored.spawnedReward.empty());
    EXPECT_EQ(engine::SaveStore::current().load("LastTimeClaim", engine::DateTime::minValue()), TrovekUtility::Now());

    restart();  // killed before the tap
    EXPECT_EQ(part("RewardPopup/Panel/Title").getComponent<engine::Text>()->text(), "Hunt Reward");
    // The popup comes back from the saved reward with no new claim: 1.5 hours give 180 coins, 75
    // experience and four whole periods of 20 minutes.
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"Coin 180", "Exp 75", "Ore 4 RankFrame3"}));
    hunt->Show();
    EXPECT_TRUE(pending().empty());  // the clocks moved with the raised reward
    const int coins = hub().Coin();
    claimPopup();
    EXPECT_EQ(hub().Coin(), coins + 180);
    EXPECT_EQ(inventory().GetQuantity(ore), 4);

    // Counts: used up today stay used after a restart the same day, and come back the next.
    hub().Energy(50);
    hunt->ClaimReconFree();
    hunt->ClaimReconFree();
    claimPopup();
    restart();
    EXPECT_EQ(hunt->countQuickReconFree->value(), 0);
    // No energy recon was made, so this count is still full while the free one is used up.
    EXPECT_EQ(hunt->countQuickReconEnergy->value(), 4);
    advance(TimeSpan::fromDays(1));
    restart();
    EXPECT_EQ(hunt->countQuickReconFree->value(), 2);
}

TEST_F(HuntTest, SettingsThatCannotBePlayedAreNamedWithFileAndEntry) {
    EXPECT_TRUE(settings().Problems("home/Hunt.json").empty());
    HuntConfig& bad = engine::AssetDatabase::current().create<HuntConfig>("BadHunt");
    // An entry with no item and no weight gives two separate problems: the missing item itself,
    // and a list from which nothing can be drawn. The enemy pool below repeats this one level
    // deeper.
    auto never = std::make_unique<SimpleItemExtractConfig>();
    never->weight = 0;
    bad.rewards.push_back(std::move(never));
    HuntEnemyConfig nobody;
    nobody.weight = 0;
    bad.poolEnemy.push_back(HuntEnemyPool{{nobody}});
    bad.coinPerHour = ProgressValue(-1.0f);
    std::vector<std::string> problems;
    for (const engine::DataError& e : bad.Problems("home/Hunt.json")) problems.push_back(e.what());
    // File name and entry must stand in the same message; found in two different messages they
    // would not lead to the faulty setting.
    const auto has = [&](const std::string& part) {
        for (const std::string& p : problems)
            if (p.find("home/Hunt.json") != std::string::npos && p.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("/coinPerHour")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("/rewards/0/item"));
    EXPECT_TRUE(has("at least one item roll with a positive weight"));
    EXPECT_TRUE(has("/poolEnemy/0/enemies/0/item"));
    EXPECT_TRUE(has("needs an enemy with a positive weight"));
    // These two were never filled in on the new settings, so leaving a field out is reported as
    // well as a bad value.
    EXPECT_TRUE(has("/projectiles"));
    EXPECT_TRUE(has("/prefabHit"));
}

TEST_F(HuntTest, TheSceneThrowsAtEnemiesThatWalkIn) {
    hunt->Show();
    step();
    engine::SceneObject& hero = hunt->attachmentHero->transform().child(0).sceneObject();
    const int layer = engine::Layers::nameToLayer(HuntPanel::RenderLayerName);
    ASSERT_GE(layer, 0);
    // The hero has to be on the layer that HuntPanel names; the check above makes sure that layer
    // exists.
    EXPECT_EQ(hero.layer(), layer);
    ASSERT_TRUE(hunt->characterAnimator);

    stepSeconds(1.1f);
    ASSERT_EQ(hunt->enemies.size(), 1u);
    // The reference turns false once the enemy is destroyed, which both ends the loop below and
    // proves the removal.
    engine::Ref<engine::Animator> first = hunt->enemies.front();
    EXPECT_TRUE(first->getBool("Walking"));
    bool thrown = false;
    bool died = false;
    // At most 600 frames. Both flags are kept once set, because the throw and the death show only
    // during part of them. After a step the enemy may be gone, so it is tested again before use.
    for (int frame = 0; frame < 60 * 10 && first; ++frame) {
        step();
        thrown = thrown || hunt->characterAnimator->currentState().name.rfind("Throw0", 0) == 0;
        died = died || (first && first->getBool("Death"));
    }
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(died);
    EXPECT_FALSE(first);  // gone a second after the hit
    // The scene stops while the screen is closed.
    hunt->Close();
    // Half a second lets whatever was under way finish before the enemies are counted. The three
    // seconds after it are well over the 1.1 in which the first enemy appeared.
    stepSeconds(0.5f);
    const size_t walking = hunt->enemies.size();
    stepSeconds(3.0f);
    EXPECT_EQ(hunt->enemies.size(), walking);
}

TEST_F(HuntTest, TheHomeButtonOpensTheScreenOnlyOnceTheHuntIsUnlocked) {
    // Inactive until the lock's feature and the button are set, so the components start with both
    // in place.
    engine::SceneObject& object = engine::SceneObject::create("Hunt", false);
    auto& lock = object.addComponent<LockFeature>();
    lock.feature = GAME_FEATURE::HUNT;
    auto& button = object.addComponent<engine::Button>();
    auto& open = object.addComponent<HuntButton>();
    open.button = &button;
    object.setActive(true);
    button.onClick.invoke();
    EXPECT_FALSE(hunt->container->sceneObject().activeSelf());
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"Unlock at chapter 2-5"}));

    // Only the record changes. The button is not switched off and on, so the same click must
    // follow the new state by itself.
    record().AddFeature(GAME_FEATURE::HUNT);
    record().WaittingIntroFeature.clear();
    button.onClick.invoke();
    EXPECT_TRUE(hunt->container->sceneObject().activeSelf());
}

}  // namespace
}  // namespace hud_test
