// The seven-day reward and the long daily track on a manual clock: the day rules, the claims
// (refused when the cell is not the one to claim), the milestone waits and pages, the merged
// package rewards, the content check, the home flow opening the box, and the counters saved
// in one write with the reward popup's pending lines across restarts.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/GameConfig.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Error.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "home/BoxDailyReward.h"
#include "home/BoxDailyRewardLong.h"
#include "home/DailyRewardButton.h"
#include "home/DailyRewardRules.h"
#include "home/HomeSceneLoader.h"
#include "home/HudTest.h"
#include "home/ShowToastEvent.h"

namespace hud_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Runs the seven-day box and the long track against a manual clock and a file store, from the pure
// day rules up to the home scene. A claim takes one path: a cell's button or ClaimReward moves the
// counter, saves it with the pending lines and raises GlobalRewardEvent; coins and gems arrive
// when the popup is claimed. Listeners record these events for the tests to count. A restart drops
// the world but keeps the file, so what a test sees afterwards comes from the store. Setting the
// clock redraws nothing: the box or track must be opened again to react to a new day.
template <class E>
class Heard : public engine::IBusListener<E> {
public:
    Heard() { engine::EventBus::Subscribe<E>(this); }
    ~Heard() override { engine::EventBus::Unsubscribe<E>(this); }
    void OnBusEvent(const E& e) override { events.push_back(e); }
    std::vector<E> events;
};

// The default hour is fixed, so a claim stamped under at(local(...)) compares equal to the same
// call made later in the test.
DateTime local(int y, int mo, int d, int h = 10, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Local);
}

// "Coin 300" per line.
std::vector<std::string> texts(const std::vector<ItemWithQuantity>& lines) {
    std::vector<std::string> out;
    for (const ItemWithQuantity& l : lines) out.push_back(l.item->ID + " " + std::to_string(l.quantity));
    return out;
}

TEST(DailyRewardRulesTest, PagesTurnAfterTheirFifthMilestoneAndTheBarFillsAcrossThePage) {
    struct Row {
        int counter;
        int startDay;
        float fill;
    };
    // The bar starts at 0.075 and gains 0.925 / 15 a day: counter 14 gives 0.075 + 14 * 0.925 / 15
    // = 0.9383. Counter 15 drops back to 0.075 on the page that starts at day 17.
    const std::vector<Row> rows = {
        {0, 2, 0.075f},    {1, 2, 0.1367f},   {2, 2, 0.1983f},  {14, 2, 0.9383f},  {15, 17, 0.075f},
        {16, 17, 0.1367f}, {29, 17, 0.9383f}, {30, 32, 0.075f}, {44, 32, 0.9383f}, {45, 47, 0.075f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("counter " + std::to_string(r.counter));
        EXPECT_EQ(DailyRewardRules::StartDay(r.counter), r.startDay);
        EXPECT_NEAR(DailyRewardRules::FillProgress(r.counter), r.fill, 1e-3);
    }
    std::vector<int> milestones;
    // The range starts below zero because -1 also lies a multiple of three days from 2 and still
    // must not count as a milestone.
    for (int d = -3; d <= 17; ++d)
        if (DailyRewardRules::IsMilestone(d)) milestones.push_back(d);
    EXPECT_EQ(milestones, (std::vector<int>{2, 5, 8, 11, 14, 17}));
}

TEST(DailyRewardRulesTest, ADayIsNewByItsDayOfTheYearAndANeverClaimedSaveAlwaysIs) {
    struct Row {
        DateTime last;
        DateTime now;
        bool isNew;
        const char* why;
    };
    // The rule compares days of the year, not elapsed hours: 31 December and 1 January differ,
    // while 10 February is day 41 in both years and so is not new. A never claimed save needs its
    // own case, since its minimum time also falls on a 1 January.
    const std::vector<Row> rows = {
        {DateTime::minValue(), local(2024, 1, 1), true, "a fresh save on 1 January"},
        {DateTime::minValue(), local(2024, 3, 2), true, "a fresh save"},
        {local(2024, 3, 2, 0, 0), local(2024, 3, 2, 23, 59), false, "the same day"},
        {local(2024, 3, 2, 23, 59), local(2024, 3, 3, 0, 0), true, "midnight"},
        {local(2024, 3, 2, 22, 30), local(2024, 3, 2, 21, 30), false, "the clock back an hour"},
        {local(2024, 12, 31), local(2025, 1, 1), true, "into the next year"},
        {local(2024, 2, 10), local(2025, 2, 10), false, "a year later (the year is not compared)"},
    };
    for (const Row& r : rows) EXPECT_EQ(DailyRewardRules::IsNewDay(r.last, r.now), r.isNew) << r.why;
}

class DailyRewardTest : public FileStoreHudTest {
protected:
    DailyRewardTest() : FileStoreHudTest("daily") {}
    // The clock is set before start(), so whatever runs at the start already sees 2 March. The box
    // is opened last, in the started world.
    void SetUp() override {
        FileStoreHudTest::SetUp();
        deviceClock().set(local(2024, 3, 2));
        start();
        open();
    }
    void TearDown() override {
        // The listener unsubscribes while the world it listens to still stands.
        raised.reset();
        FileStoreHudTest::TearDown();
    }
    // Places the box and gives it one frame before listening, so events raised during that set-up
    // are not in the list. The box itself stays closed until a test shows it.
    void open() {
        daily = &engine::AssetDatabase::current().find<engine::ObjectTemplate>("DailyReward")->instantiate();
        step();
        raised = std::make_unique<Heard<GlobalRewardEvent>>();
    }
    // The process ends (at any moment after a write); a new run starts at the same time.
    void restart() {
        // Read before the world goes and set again after the content is loaded, so the new run
        // starts at the same moment.
        const DateTime now = deviceClock().now();
        raised.reset();
        // With a memory store current, whatever the old world still saves while it is torn down
        // can't reach the file, just as a killed process writes nothing more.
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        resetWorld();
        reopen();
        loadContent();
        deviceClock().set(now);
        start();
        open();
    }
    // Moves the clock without a frame step, so nothing reacts until the next call on the box or
    // track.
    void at(DateTime when) { deviceClock().set(when); }

    BoxDailyReward& box() { return *daily->getComponent<BoxDailyReward>(); }
    BoxDailyRewardLong& track() {
        return *daily->transform().find("Long")->sceneObject().getComponent<BoxDailyRewardLong>();
    }
    engine::SceneObject& part(const std::string& path) { return daily->transform().find(path)->sceneObject(); }
    bool boxShown() { return part("Panel").activeSelf(); }
    bool trackShown() { return part("Long").activeSelf(); }
    void openTrack() {
        // The track button lies inside the box's panel, so the box has to be shown before it can
        // be pressed.
        if (!boxShown()) box().Show();
        part("Panel/Track").getComponent<engine::Button>()->press();
    }
    void closeTrack() { part("Long/Close").getComponent<engine::Button>()->press(); }
    void claimPopup() {
        // One claim grants all the pending lines together, also when several rewards are waiting.
        popup().Claim();
        stepSeconds(0.05f);
    }

    template <class Box>
    ItemDailyReward& cell(Box& b, int day) {
        // Views are keyed by their datum, so the day is looked up in the data source first. A day
        // that isn't on the shown page throws, which ends the test with the day's number.
        for (const DailyRewardItemInfoRef& info : b.DataSource())
            if (info->index == day) return *b.Item.at(info);
        throw engine::Error("no cell for day " + std::to_string(day));
    }
    // The cells' states in day order.
    template <class Box>
    std::vector<std::string> states(Box& b) {
        std::vector<std::string> out;
        for (const DailyRewardItemInfoRef& info : b.DataSource()) out.push_back(b.Item.at(info)->State());
        return out;
    }
    template <class Box>
    std::vector<int> days(Box& b) {
        std::vector<int> out;
        for (const DailyRewardItemInfoRef& info : b.DataSource()) out.push_back(info->index);
        return out;
    }
    // Taps the claim button of the claimable cell; the day claimed, 0 when none could be.
    template <class Box>
    int tapClaimable(Box& b) {
        const std::vector<DailyRewardItemInfoRef> infos = b.DataSource();  // a claim shows the cells anew
        for (const DailyRewardItemInfoRef& info : infos) {
            ItemDailyReward& view = *b.Item.at(info);
            if (view.State() != "ClaimAble") continue;
            EXPECT_TRUE(view.claimButton->sceneObject().activeInHierarchy());
            const size_t before = raised->events.size();
            // A press alone proves nothing: the day counts as claimed if the press raised a reward
            // event, and a refused claim returns 0 like a page without a claimable cell.
            view.claimButton->press();
            return raised->events.size() > before ? info->index : 0;
        }
        return 0;
    }
    // Every cell's datum straight to ClaimReward, as a layout exposing every claim control
    // would: the claims that went through.
    template <class Box>
    int claimEveryCell(Box& b) {
        int made = 0;
        // Copied for the same reason as above: a claim that goes through rebuilds the list being
        // walked.
        const std::vector<DailyRewardItemInfoRef> infos = b.DataSource();
        for (const DailyRewardItemInfoRef& info : infos) made += b.ClaimReward(*info) ? 1 : 0;
        return made;
    }
    // Reads the store and not the shared variable, which shows whether a value was saved and not
    // just changed in memory.
    int stored(const char* key, int fallback) { return engine::SaveStore::current().load(key, fallback); }
    DateTime storedTime(const char* key) { return engine::SaveStore::current().load(key, DateTime::minValue()); }

    engine::SceneObject* daily = nullptr;
    std::unique_ptr<Heard<GlobalRewardEvent>> raised;  // of the current world
};

const std::vector<std::string> FreshWeek = {"ClaimAble", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked"};

TEST_F(DailyRewardTest, AFreshSaveClaimsDayOneOnceAndDayTwoWaitsForTheNextDay) {
    ASSERT_TRUE(box().CheckShow());
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(states(box()), FreshWeek);
    EXPECT_EQ(cell(box(), 3).txtDayTitle->text(), "Day 3");
    EXPECT_EQ(part("Panel/Title").getComponent<engine::Text>()->text(), "Daily Reward");
    EXPECT_FALSE(cell(box(), 2).claimButton->sceneObject().activeInHierarchy()) << "a locked day offers no claim";

    const int coins = hub().Coin();
    ASSERT_EQ(tapClaimable(box()), 1);
    // Exactly one event per claim: the counts here catch a doubled reward before the popup is
    // involved.
    ASSERT_EQ(raised->events.size(), 1u);
    EXPECT_EQ(raised->events[0].title, "Daily Reward");
    EXPECT_EQ(raised->events[0].placement, std::string("DailyReward"));
    // The amount is rolled between 200 and 300, so it is taken from the event and later compared
    // with what the wallet gained.
    const int dayOne = raised->events[0].items.at(0).quantity;
    EXPECT_GE(dayOne, 200);
    EXPECT_LE(dayOne, 300);
    // The counter holds the next day to claim, not the last one claimed. Cells below it show as
    // claimed; the cell on it opens when a new day comes.
    EXPECT_EQ(box().currentDailyReward->value(), 2);
    EXPECT_EQ(box().timeClaim->value(), local(2024, 3, 2));
    EXPECT_EQ(states(box()),
              (std::vector<std::string>{"Claimed", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked"}));

    // A second claim the same day, from any cell, is refused.
    EXPECT_EQ(claimEveryCell(box()), 0);
    EXPECT_FALSE(box().CheckShow());
    claimPopup();
    EXPECT_EQ(hub().Coin(), coins + dayOne);
    EXPECT_EQ(raised->events.size(), 1u);

    // Only 14 hours after the claim, but past midnight, which is what makes day 2 due.
    at(local(2024, 3, 3, 0, 0));
    box().container->close();
    ASSERT_TRUE(box().CheckShow());
    EXPECT_EQ(states(box()),
              (std::vector<std::string>{"Claimed", "ClaimAble", "Locked", "Locked", "Locked", "Locked", "Locked"}));
}

TEST_F(DailyRewardTest, AfterTheSeventhDayEveryCellIsClaimedUntilTheCycleStartsAgain) {
    box().currentDailyReward->value(7);
    // Claimed yesterday, so the seventh day is due now.
    box().timeClaim->value(local(2024, 3, 1));
    ASSERT_TRUE(box().CheckShow());
    ASSERT_EQ(tapClaimable(box()), 7);
    // The counter goes one past the week and stays at 8 for the rest of the day, which keeps all
    // seven cells claimed. Going straight back to 1 would show day one as unclaimed again.
    EXPECT_EQ(stored(BoxDailyReward::SaveDailyReward, 0), 8);
    EXPECT_EQ(states(box()), std::vector<std::string>(7, "Claimed"));
    box().Show();  // opened from the home menu the same day
    EXPECT_EQ(states(box()), std::vector<std::string>(7, "Claimed"));

    // The return from 8 to 1 happens in CheckShow on the new day, and it is saved at once, before
    // anything is claimed.
    at(local(2024, 3, 3));
    ASSERT_TRUE(box().CheckShow());
    EXPECT_EQ(box().currentDailyReward->value(), 1);
    EXPECT_EQ(stored(BoxDailyReward::SaveDailyReward, 0), 1);
    EXPECT_EQ(states(box()), FreshWeek);
}

TEST_F(DailyRewardTest, AReturnAfterDaysAwayOrAMovedGameClockClaimsOnlyTheNextDay) {
    box().currentDailyReward->value(3);
    // Days missed are neither skipped nor made up for: with the counter at 3, day 3 is the one on
    // offer.
    box().timeClaim->value(local(2024, 2, 26));  // five days away
    ASSERT_TRUE(box().CheckShow());
    EXPECT_EQ(states(box()),
              (std::vector<std::string>{"Claimed", "Claimed", "ClaimAble", "Locked", "Locked", "Locked", "Locked"}));
    ASSERT_EQ(tapClaimable(box()), 3);
    EXPECT_EQ(box().currentDailyReward->value(), 4);
    EXPECT_FALSE(box().CheckShow());

    // The device clock stays on 2 March. The box goes by the game clock, so the offset alone makes
    // day 4 due.
    TrovekUtility::AdditionTime(engine::TimeSpan::fromDays(1));  // the debug panel's offset
    ASSERT_TRUE(box().CheckShow());
    EXPECT_EQ(tapClaimable(box()), 4);
}

TEST_F(DailyRewardTest, ADayOfPackagesClaimsTheirDropsMergedWithThePlainLines) {
    // The claim time keeps its never claimed value, so the day set here is due without touching
    // the clock.
    box().currentDailyReward->value(7);
    ASSERT_TRUE(box().CheckShow());
    // The cell lists the packages unopened; they are rolled when the day is claimed.
    EXPECT_EQ(texts(cell(box(), 7).Data()->itemRewardInfo), (std::vector<std::string>{"DailyPouch 2", "Coin 1000"}));
    // Two pouches give 2 * (300 + 200) coins, and the plain line adds 1000, so the event carries
    // one line of 2000 coins and one of 20 gems.
    ASSERT_EQ(tapClaimable(box()), 7);
    // Each pouch drops Coin 300, Gem 10 and Coin 200.
    EXPECT_EQ(texts(raised->events.at(0).items), (std::vector<std::string>{"Coin 2000", "Gem 20"}));
    const int coins = hub().Coin();
    const int gems = hub().Gem();
    claimPopup();
    EXPECT_EQ(hub().Coin(), coins + 2000);
    EXPECT_EQ(hub().Gem(), gems + 20);
    EXPECT_EQ(inventory().GetQuantity(&item("DailyPouch")), 0) << "packages are opened, not granted";
}

TEST_F(DailyRewardTest, AFreshSaveOnTheFirstOfJanuaryOpensTheBox) {
    // On this date the day of the year matches that of a never claimed save, so a plain comparison
    // would keep the box shut.
    at(local(2025, 1, 1, 8, 0));
    ASSERT_TRUE(box().CheckShow());
    EXPECT_EQ(states(box()), FreshWeek);
    openTrack();
    EXPECT_EQ(track().currentDailyReward->value(), 1) << "the long track counts the first day too";
}

TEST_F(DailyRewardTest, HoldingALockedCellShowsItsRewardsUntilReleased) {
    box().Show();
    ItemDailyReward& locked = cell(box(), 4);
    engine::SceneObject& rewards = locked.rewardPanel->sceneObject();
    EXPECT_FALSE(rewards.activeSelf());
    EXPECT_TRUE(locked.transform().find("Locked")->sceneObject().activeSelf());
    EXPECT_EQ(locked.transform().find("Locked/Label")->sceneObject().getComponent<engine::Text>()->text(), "Locked");
    // The handlers are called directly, so the test needs no pointer position or hit test.
    engine::PointerEventData press;
    locked.onPointerDown(press);
    EXPECT_TRUE(rewards.activeSelf());
    EXPECT_EQ(locked.rewardPanel->GetItemsActive().size(), 1u);
    locked.onPointerUp(press);
    EXPECT_FALSE(rewards.activeSelf());

    ItemDailyReward& claimable = cell(box(), 1);
    claimable.onPointerDown(press);
    EXPECT_TRUE(claimable.rewardPanel->sceneObject().activeSelf());
    claimable.onPointerUp(press);
    EXPECT_TRUE(claimable.rewardPanel->sceneObject().activeSelf()) << "only a locked cell's preview closes";
}

TEST_F(DailyRewardTest, TheLongTrackStepsOnceADayAndWaitsOnAnUnclaimedMilestone) {
    box().Show();
    openTrack();
    ASSERT_TRUE(trackShown());
    // The first opening already counts as a day and stamps the time. Day 1 is no milestone, so the
    // page shows five locked cells.
    EXPECT_EQ(track().currentDailyReward->value(), 1);
    EXPECT_EQ(track().timeClaim->value(), local(2024, 3, 2));
    EXPECT_EQ(part("Long/Counter/Value").getComponent<engine::Text>()->text(), "1");
    EXPECT_EQ(days(track()), (std::vector<int>{2, 5, 8, 11, 14}));
    EXPECT_EQ(cell(track(), 5).txtDayTitle->text(), "5");
    EXPECT_EQ(states(track()), std::vector<std::string>(5, "Locked"));
    closeTrack();
    openTrack();  // twice the same day: nothing moves, nothing is written
    // Opening again on the same day leaves the counter at 1; it moves once per new day.
    EXPECT_EQ(track().currentDailyReward->value(), 1);
    closeTrack();

    for (int d = 3; d <= 6; ++d) {  // the milestone waits through three more days unclaimed
        SCOPED_TRACE("March " + std::to_string(d));
        // 3 March moves the counter from 1 to 2. On the 4th to the 6th it stays there because
        // milestone 2 is still unclaimed.
        at(local(2024, 3, d));
        openTrack();
        EXPECT_EQ(track().currentDailyReward->value(), 2);
        EXPECT_EQ(states(track()), (std::vector<std::string>{"ClaimAble", "Locked", "Locked", "Locked", "Locked"}));
        closeTrack();
    }
    EXPECT_EQ(stored(BoxDailyRewardLong::SaveDailyReward, 0), 2);
    EXPECT_EQ(storedTime(BoxDailyRewardLong::SaveDailyRewardTime), local(2024, 3, 2))
        << "the step onto the milestone keeps the stamp";

    openTrack();
    ASSERT_EQ(tapClaimable(track()), 2);
    EXPECT_EQ(texts(raised->events.back().items), (std::vector<std::string>{"Coin 500"}));
    // The claim is remembered as a day of the year, here 66, apart from the time stamp of the last
    // step.
    EXPECT_EQ(stored(BoxDailyRewardLong::LastTimeClaimKey, 0), local(2024, 3, 6).dayOfYear());
    // The counter stays at 2 after the claim, unlike in the seven-day box, where a claim moves it
    // on. The next new day moves it.
    EXPECT_EQ(states(track()), (std::vector<std::string>{"Claimed", "Locked", "Locked", "Locked", "Locked"}));
    EXPECT_EQ(claimEveryCell(track()), 0) << "claimed today";
    closeTrack();
    claimPopup();

    std::vector<int> counters;
    for (int d = 7; d <= 9; ++d) {
        at(local(2024, 3, d));
        openTrack();
        counters.push_back(track().currentDailyReward->value());
        // Steps onto plain days 3 and 4 renew the stamp. The step onto milestone 5 on 9 March
        // leaves it at the 8th, as with milestone 2.
        EXPECT_EQ(track().timeClaim->value(), d < 9 ? local(2024, 3, d) : local(2024, 3, 8));
        closeTrack();
    }
    EXPECT_EQ(counters, (std::vector<int>{3, 4, 5}));
    openTrack();
    EXPECT_EQ(states(track()), (std::vector<std::string>{"Claimed", "ClaimAble", "Locked", "Locked", "Locked"}));
}

TEST_F(DailyRewardTest, AClaimOnTheTrackIsRefusedOffTheCounterOffAMilestoneOrTwiceADay) {
    // Two days are needed to reach the first milestone: this opening sets the counter to 1, and
    // the one on 3 March moves it to 2.
    openTrack();
    closeTrack();
    at(local(2024, 3, 3));
    openTrack();
    ASSERT_EQ(track().currentDailyReward->value(), 2);
    // A datum with nothing but its day is enough: the claim is judged by the index against the
    // counter.
    DailyRewardItemInfo other;
    other.index = 5;
    EXPECT_FALSE(track().ClaimReward(other)) << "not the counter's day";
    // Counter and datum now agree on day 3, so the refusal can come only from the milestone rule.
    track().currentDailyReward->value(3);
    DailyRewardItemInfo three;
    three.index = 3;
    EXPECT_FALSE(track().ClaimReward(three)) << "not a milestone";
    // Back on a claimable milestone, so the first call succeeds and the repeat fails on the day's
    // claim alone.
    track().currentDailyReward->value(2);
    DailyRewardItemInfo two;
    two.index = 2;
    EXPECT_TRUE(track().ClaimReward(two));
    EXPECT_FALSE(track().ClaimReward(two)) << "claimed today";
    EXPECT_EQ(raised->events.size(), 1u);
}

TEST_F(DailyRewardTest, TheTrackShowsThePageOfItsCounter) {
    // Written before the track is first opened, which has to take its state from these keys.
    engine::SaveStore::current().save(BoxDailyRewardLong::SaveDailyReward, 14);
    engine::SaveStore::current().save(BoxDailyRewardLong::SaveDailyRewardTime, local(2024, 3, 1));
    // Without this mark milestone 14 would count as unclaimed and hold the counter at 14.
    engine::SaveStore::current().save(BoxDailyRewardLong::LastTimeClaimKey, local(2024, 3, 1).dayOfYear());
    openTrack();  // 14 was claimed yesterday: the counter moves to 15, the next page
    EXPECT_EQ(track().currentDailyReward->value(), 15);
    EXPECT_EQ(track().StartDay, 17);
    EXPECT_EQ(days(track()), (std::vector<int>{17, 20, 23, 26, 29}));
    EXPECT_FLOAT_EQ(track().fillProgress->fillAmount(), 0.075f);
    EXPECT_EQ(states(track()), std::vector<std::string>(5, "Locked"));
}

// Days of play through both loops: each step sets the clock, opens the seven-day box and the
// track, taps every claimable cell, tries every other cell too, and claims the popup.
TEST_F(DailyRewardTest, DayByDayEachRewardIsGrantedExactlyOnce) {
    struct Row {
        DateTime when;
        int sevenDay;  // the day claimed, 0 for none
        int track;     // the milestone claimed, 0 for none
        const char* why;
    };
    // The two loops run apart. The track counts the days on which it is opened, so after the
    // skipped 4 March the counter is 3 on the 5th and reaches milestone 5 on the 7th. The box
    // starts again on the 10th, the day the track reaches 8.
    const std::vector<Row> rows = {
        {local(2024, 3, 2, 10, 0), 1, 0, "a fresh save"},
        {local(2024, 3, 2, 10, 30), 0, 0, "claim twice in a day"},
        {local(2024, 3, 3, 0, 0), 2, 2, "midnight"},
        {local(2024, 3, 3, 23, 30), 0, 0, "late the same day"},
        {local(2024, 3, 3, 22, 30), 0, 0, "the clock back an hour within the day"},
        {local(2024, 3, 5, 9, 0), 3, 0, "a day skipped"},
        {local(2024, 3, 6), 4, 0, "the next day"},
        {local(2024, 3, 7), 5, 5, "a milestone"},
        {local(2024, 3, 7, 20, 0), 0, 0, "claim twice in a day"},
        {local(2024, 3, 8), 6, 0, ""},
        {local(2024, 3, 9), 7, 0, "the seventh day"},
        {local(2024, 3, 10), 1, 8, "the cycle starts again"},
        {local(2024, 3, 12), 2, 0, "a day skipped after a milestone"},
    };
    const int coins = hub().Coin();
    const int gems = hub().Gem();
    int raisedCoins = 0;
    int raisedGems = 0;
    std::map<std::string, int> grants;  // "7-day 1#1" and "track 2": times granted
    int cycle = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.when.toString() + " " + r.why);
        at(r.when);
        const size_t before = raised->events.size();
        // CheckShow does the new day's work, such as starting the cycle again, but it refuses when
        // no day is due. Show then opens the box in either case, so the cells can be tried.
        box().CheckShow();
        box().Show();
        const int seven = tapClaimable(box());
        EXPECT_EQ(seven, r.sevenDay);
        // Tried right after the tap, so a second claim of the same day or a claim of any other
        // cell would show up here.
        EXPECT_EQ(claimEveryCell(box()), 0);
        openTrack();
        const int milestone = tapClaimable(track());
        EXPECT_EQ(milestone, r.track);
        EXPECT_EQ(claimEveryCell(track()), 0);
        closeTrack();
        box().container->close();
        // The cycle number keeps day 1 of the second week apart from day 1 of the first. It goes
        // up after the key is built, so day 7 still belongs to its own week.
        if (seven) ++grants["7-day " + std::to_string(seven) + "#" + std::to_string(cycle)];
        if (seven == 7) ++cycle;
        if (milestone) ++grants["track " + std::to_string(milestone)];
        // Adds up just the events of this row, so the wallet is compared with the running total
        // after each popup claim.
        for (size_t i = before; i < raised->events.size(); ++i)
            for (const ItemWithQuantity& line : raised->events[i].items) {
                if (line.item->ID == "Coin") raisedCoins += line.quantity;
                if (line.item->ID == "Gem") raisedGems += line.quantity;
            }
        claimPopup();
        EXPECT_EQ(hub().Coin(), coins + raisedCoins);
        EXPECT_EQ(hub().Gem(), gems + raisedGems);
    }
    // Nine claims in the box and three on the track. Together with twelve different keys, each
    // counted once, this rules out both a missing and a doubled reward.
    EXPECT_EQ(raised->events.size(), 12u);
    for (const auto& [reward, times] : grants) EXPECT_EQ(times, 1) << reward;
    EXPECT_EQ(grants.size(), 12u);
    EXPECT_TRUE(saved().pendingRewards.empty());
}

TEST_F(DailyRewardTest, AClaimsCountersAndThePopupsLinesAreSavedTogetherAcrossAKill) {
    box().CheckShow();
    ASSERT_EQ(tapClaimable(box()), 1);
    openTrack();
    closeTrack();
    // The track was opened on the first day just to bring its counter to 1, so that today it
    // stands on milestone 2.
    at(local(2024, 3, 3));
    box().CheckShow();
    ASSERT_EQ(tapClaimable(box()), 2);
    openTrack();
    ASSERT_EQ(tapClaimable(track()), 2);
    // Nothing claimed in the popup yet: the store holds the counters with the lines.
    EXPECT_EQ(stored(BoxDailyReward::SaveDailyReward, 0), 3);
    // Day 1, day 2 and milestone 2, none of them claimed in the popup.
    EXPECT_EQ(saved().pendingRewards.size(), 3u);
    const int coins = hub().Coin();
    const int gems = hub().Gem();
    // Added up before the restart, because the restart replaces the listener together with its
    // events.
    int owed = 0;
    for (const GlobalRewardEvent& e : raised->events)
        for (const ItemWithQuantity& line : e.items)
            if (line.item->ID == "Coin") owed += line.quantity;

    restart();
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(saved().pendingRewards.size(), 3u);
    EXPECT_FALSE(box().CheckShow()) << "today's day is claimed";
    EXPECT_EQ(box().currentDailyReward->value(), 3);
    // CheckShow has just refused, so the box is opened directly to see the cells rebuilt from the
    // store.
    box().Show();
    EXPECT_EQ(states(box()),
              (std::vector<std::string>{"Claimed", "Claimed", "Locked", "Locked", "Locked", "Locked", "Locked"}));
    openTrack();
    EXPECT_EQ(states(track()), (std::vector<std::string>{"Claimed", "Locked", "Locked", "Locked", "Locked"}));
    // The day's marks survived as well: neither loop can be claimed a second time after the
    // restart.
    EXPECT_EQ(claimEveryCell(box()) + claimEveryCell(track()), 0);
    closeTrack();
    claimPopup();  // the lines the popup showed again at the start
    EXPECT_EQ(hub().Coin(), coins + owed);
    EXPECT_EQ(hub().Gem(), gems + 20);

    // A second restart shows that the popup's claim was saved too: no lines are left, and the
    // coins are not granted again.
    restart();
    EXPECT_TRUE(saved().pendingRewards.empty());
    EXPECT_EQ(hub().Coin(), coins + owed);
    at(local(2024, 3, 4));
    ASSERT_TRUE(box().CheckShow());
    EXPECT_EQ(tapClaimable(box()), 3);
    openTrack();
    // Milestone 2 was claimed before the kill, so the new day moves the track on to 3 and doesn't
    // hold it at 2.
    EXPECT_EQ(track().currentDailyReward->value(), 3);
}

TEST_F(DailyRewardTest, AClaimTheStoreRefusesLeavesNeitherTheCounterNorTheLinesAfterAKill) {
    box().CheckShow();
    // The disk is full, and the record has grown past the room left (an unread field).
    for (int i = 0; i < 3000; ++i) record().rewardDailyLong[i] = true;
    engine::SaveStore::current().database().limitPages(1);
    // The claim still goes through in this run, although its write is refused. The restart shows
    // that neither half of that write reached the store.
    ASSERT_EQ(tapClaimable(box()), 1);
    EXPECT_TRUE(log().containsSubstring("refused"));
    log().clear();
    // Lifted before the restart, so the new run can save the repeated claim.
    engine::SaveStore::current().database().limitPages(0);

    restart();
    EXPECT_TRUE(saved().pendingRewards.empty());
    // The fallback is 1, so a counter that was never stored and one stored as 1 both mean that day
    // one is still due.
    EXPECT_EQ(stored(BoxDailyReward::SaveDailyReward, 1), 1);
    ASSERT_TRUE(box().CheckShow()) << "the day is still there to claim";
    EXPECT_EQ(tapClaimable(box()), 1);
}

TEST_F(DailyRewardTest, TheShippedRewardsPassTheCheckAndBadOnesNameTheirFileAndEntry) {
    EXPECT_TRUE(box().dailyRewardContainer->Check().empty());
    auto& assets = engine::AssetDatabase::current();
    // The name passed after the text is the one each problem starts with. The weight of -1 leaves
    // the pouch without a drop, which makes a package that exists but can give nothing.
    assets.loadText(R"([
      {"$type": "ItemPackage", "ID": "EmptyPouch", "items": [{"$type": "SimpleItemExtractConfig", "weight": -1, "item": "Coin"}]},
      {"$type": "DailyRewardContainer", "$name": "BadDaily",
       "listItemReward": [
         {"rewards": [{"$type": "SimpleItemExtractConfig", "item": "EmptyPouch"}]},
         {"rewards": []},
         {"rewards": [{"$type": "SimpleItemExtractConfig"}]}],
       "listRewardLong": []}
    ])",
                    "home/BadDaily.json");
    auto* bad = assets.find<DailyRewardContainer>("BadDaily");
    ASSERT_TRUE(bad);
    std::vector<std::string> problems;
    for (const engine::DataError& e : bad->Check()) problems.push_back(e.what());
    // The order counts as well: the number of days first, then the entries by their index, then
    // the long list. One bad entry doesn't stop the check from reaching the next.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "home/BadDaily.json: /listItemReward: needs 7 days, has 3",
                  "home/BadDaily.json: /listItemReward/0/rewards/0/item: the package \"EmptyPouch\" has no drop",
                  "home/BadDaily.json: /listItemReward/1/rewards: no reward to give",
                  "home/BadDaily.json: /listItemReward/2/rewards/0/item: a reward needs an item",
                  "home/BadDaily.json: /listRewardLong: needs 5 milestones, has 0",
              }));
    EXPECT_TRUE(log().containsSubstring("Daily rewards: home/BadDaily.json: /listItemReward: needs 7 days"))
        << "at load";

    // Put into a box that worked until now, so the refusals below come from the content alone: by
    // the day check, by opening, and by a direct claim of day one.
    box().dailyRewardContainer = bad;
    EXPECT_FALSE(box().CheckShow());
    box().Show();
    EXPECT_FALSE(boxShown());
    DailyRewardItemInfo one;
    one.index = 1;
    EXPECT_FALSE(box().ClaimReward(one));
    EXPECT_TRUE(raised->events.empty());
    EXPECT_TRUE(log().containsSubstring("\"BadDaily\" cannot be played"));
    log().clear();
}

// The box inside the home scene the loader builds.
class DailyHomeTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Set before the game manager is created, so its first frame runs on the test's date.
        deviceClock().set(local(2024, 3, 2));
        engine::AssetDatabase::current().find<engine::ObjectTemplate>("GameManager")->instantiate();
        step();
        TrovekUtility::TutorialKey(TrovekUtility::Constant::Tutorial::ChestLevel);
        TrovekUtility::TutorialStep(9);
        record().lastTimeEnergy = TrovekUtility::Now();
    }
    void loadHome() {
        engine::SceneManager::current().addBuilder(HomeSceneLoader::SceneName, HomeSceneLoader::Build);
        // Loaded additively, so the game manager created in SetUp stays alive beside the home
        // scene.
        ASSERT_TRUE(
            engine::SceneManager::current().loadScene(HomeSceneLoader::SceneName, engine::LoadSceneMode::Additive));
        // The home flow decides on its own whether to open the box; a few frames give it time to
        // get there.
        stepFrames(5);
    }
    BoxDailyReward& box() { return *world().findObjectOfType<BoxDailyReward>(); }
    bool boxShown() { return box().container->sceneObject().activeSelf(); }
};

TEST_F(DailyHomeTest, TheHomeFlowOpensTheBoxOnANewDayAndTheDailyButtonOpensItLater) {
    // Unlocked before the home loads, because its flow looks for a due reward while starting.
    record().AddFeature(GAME_FEATURE::DAILY_LOGIN);
    record().WaittingIntroFeature.clear();
    loadHome();
    ASSERT_TRUE(world().findObjectOfType<BoxDailyReward>());
    EXPECT_TRUE(boxShown()) << "a reward day is due";
    ASSERT_FALSE(box().DataSource().empty());
    EXPECT_EQ(box().Item.at(box().DataSource()[0])->State(), "ClaimAble");
    box().Item.at(box().DataSource()[0])->claimButton->press();
    box().closeButton->press();
    EXPECT_FALSE(boxShown());

    // The button opens the box although today's day is already claimed, which the flow's own check
    // would refuse.
    world().findObjectOfType<DailyRewardButton>()->Open();
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(box().Item.at(box().DataSource()[0])->State(), "Claimed");
}

TEST_F(DailyHomeTest, ALockedDailyButtonShowsTheUnlockToastAndTheBoxStaysClosed) {
    loadHome();
    EXPECT_FALSE(boxShown()) << "the daily login is not unlocked";
    // Listens from here on, so toasts raised while the home was loading are not counted.
    Heard<ShowToastEvent> toasts;
    world().findObjectOfType<DailyRewardButton>()->Open();
    ASSERT_EQ(toasts.events.size(), 1u);
    EXPECT_EQ(toasts.events[0].toastString, "Unlock at chapter 2-10");
    EXPECT_FALSE(boxShown());
}

}  // namespace
}  // namespace hud_test
