// Red dots: one announcement per start and stop, dots over several modules, the hunt's
// recon rule in whole hours, the long track's milestone days, the fuse rule by rank and
// sub-rank, a daily dot lighting at midnight with no change of its variables, and the dots
// of the home scene's content.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemInstance.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/SaveStore.h"
#include "heroes/PurchaseSave.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/HudTest.h"
#include "home/NotificationConfig.h"
#include "home/NotificationController.h"
#include "home/NotificationElement.h"
#include "home/NotificationEvent.h"
#include "home/NotificationModules.h"

namespace hud_test {
namespace {

using engine::DateTime;

// A module the test turns on and off.
class Switch : public BaseNotificationModule {
public:
    explicit Switch(std::string name) { nameNotification = std::move(name); }
    // Starts off, so the first step of a controller has nothing to announce.
    bool on = false;
    bool IsNotification() override { return on; }
};

class Announcements : public engine::IBusListener<NotificationEvent> {
public:
    // Hears only what is raised after its construction, so a test creates it before the step whose
    // events it wants to count.
    Announcements() { engine::EventBus::Subscribe<NotificationEvent>(this); }
    ~Announcements() override { engine::EventBus::Unsubscribe<NotificationEvent>(this); }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;
    // Keeps the order of arrival and any repeats, so comparing the whole list also catches an
    // event raised twice.
    void OnBusEvent(const NotificationEvent& e) override { heard.emplace_back(e.moduleName, e.isNotification); }
    std::vector<std::pair<std::string, bool>> heard;
};

class NotificationTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Noon leaves room on both sides: a few hours' shift stays on the same date, and midnight
        // is twelve hours off.
        deviceClock().set(DateTime(2026, 3, 10, 12, 0, 0));
        start();
    }

    NotificationController& controller(std::vector<std::shared_ptr<INotificationModule>> modules) {
        auto& config = engine::AssetDatabase::current().create<NotificationConfig>("TestDots");
        config.modules = std::move(modules);
        // Created inactive so that the config is assigned before the component is enabled;
        // activation is the last step for that reason.
        engine::SceneObject& object = engine::SceneObject::create("Dots", false);
        auto& made = object.addComponent<NotificationController>();
        made.config = &config;
        object.setActive(true);
        return made;
    }

    NotificationElement& dot(std::vector<std::string> ids) {
        engine::SceneObject& object = engine::SceneObject::create("Button", false);
        auto& element = object.addComponent<NotificationElement>();
        element.ids = std::move(ids);
        // The dot is a child that starts hidden, so seeing it active later means the element
        // switched it on.
        element.dot = &engine::SceneObject::create("Dot", object.transform(), false);
        object.setActive(true);
        return element;
    }

    template <class T>
    engine::SharedVariable<T>& variable(const std::string& name, T value) {
        // Makes a fresh variable under the given name, so the tests using it do not depend on the
        // values of the game's own content.
        auto& made = engine::AssetDatabase::current().create<engine::SharedVariable<T>>(name);
        made.value(std::move(value));
        return made;
    }

    // Stacks of one item, each with its own rank, sub-rank and equipped flag.
    void hold(const std::string& id, int rank, int subRank, bool equipped) {
        ItemInstance data;
        data.rank = rank;
        data.rank1 = subRank;
        data.isEquip = equipped;
        inventory().AddItem(&item(id), 1, &data);
    }
};

TEST_F(NotificationTest, AModuleTurningOnIsAnnouncedOnceAndTurningOffOnce) {
    auto a = std::make_shared<Switch>("A");
    auto b = std::make_shared<Switch>("B");
    controller({a, b});
    Announcements events;
    step();
    // A module that is off from the start is not announced as stopping; only a change counts.
    EXPECT_TRUE(events.heard.empty());

    a->on = true;
    // Three frames with the module on must give one event, which shows that the controller
    // compares with the previous state instead of announcing every frame.
    stepFrames(3);
    b->on = true;
    stepFrames(3);
    using Heard = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(events.heard, (Heard{{"A", true}, {"B", true}}));
    // The list holds the names that notify at present, in the order in which they turned on, and a
    // name leaves it when its module turns off.
    EXPECT_EQ(NotificationController::nofticationList, (std::vector<std::string>{"A", "B"}));

    a->on = false;
    stepFrames(3);
    EXPECT_EQ(events.heard, (Heard{{"A", true}, {"B", true}, {"A", false}}));
    EXPECT_EQ(NotificationController::nofticationList, (std::vector<std::string>{"B"}));
}

TEST_F(NotificationTest, ADotOverTwoModulesGoesOffOnlyWhenBothStop) {
    auto a = std::make_shared<Switch>("A");
    auto b = std::make_shared<Switch>("B");
    controller({a, b});
    NotificationElement& both = dot({"A", "B"});
    // With no ids there is nothing that could light this dot, so it must stay dark whatever the
    // modules do.
    NotificationElement& none = dot({});
    step();
    EXPECT_FALSE(both.IsShown());

    a->on = true;
    step();
    EXPECT_TRUE(both.IsShown());
    EXPECT_TRUE(both.dot->activeSelf());
    b->on = true;
    step();
    // The stop of A is announced while B is still on, so the element has to look at all its ids
    // and not just at the one in the event.
    a->on = false;
    step();
    EXPECT_TRUE(both.IsShown()) << "B still notifies";
    // No step lies between the creation of this dot and the check. B was announced earlier, so
    // waiting for the next event would leave the dot dark.
    EXPECT_TRUE(dot({"B"}).IsShown()) << "a dot enabled later reads the list at once";
    b->on = false;
    step();
    EXPECT_FALSE(both.IsShown());
    EXPECT_FALSE(both.dot->activeSelf());
    EXPECT_FALSE(none.IsShown());
}

TEST_F(NotificationTest, ReconNeedsTheHuntUnlockedStartedAndAWholeHourSinceTheClaim) {
    CheckRecon recon;
    PurchaseSave::Set(CheckRecon::FirstHuntKey, 0);
    // Two hours would be enough to notify, and the key above says the hunt has started, so the
    // lock is the one condition that fails here.
    PurchaseSave::Set(CheckRecon::LastTimeClaimKey, TrovekUtility::Now().addHours(-2));
    EXPECT_FALSE(recon.IsNotification()) << "the hunt is locked";

    record().AddFeature(GAME_FEATURE::HUNT);
    // Whole hours, not the hour of the day: 24.5 h is still on; a claim ahead of the clock
    // (moved back) is not.
    const std::vector<std::pair<double, bool>> table = {
        {0.5, false}, {1.0, true}, {24.5, true}, {25.0, true}, {-2.0, false}};
    for (const auto& [hours, on] : table) {
        // The sign is turned round, so a positive entry is a claim in the past and -2.0 is one two
        // hours ahead. For 24.5 the gap is one day and half an hour: its hour part alone is 0 and
        // would read as off, while the total of 24 whole hours is on.
        PurchaseSave::Set(CheckRecon::LastTimeClaimKey, TrovekUtility::Now().addHours(-hours));
        EXPECT_EQ(recon.IsNotification(), on) << hours << " h since the claim";
    }

    PurchaseSave::Set(CheckRecon::FirstHuntKey, 1);
    EXPECT_FALSE(recon.IsNotification()) << "the hunt clocks never started";
}

TEST_F(NotificationTest, TheLongTrackNotifiesOnAMilestoneDayNotClaimedToday) {
    // Claimed yesterday, so the claim date allows the dot and the day number alone decides the
    // first two checks.
    auto& time = variable("LongTime", TrovekUtility::Now().addDays(-1));
    auto& day = variable("LongDay", 5);
    auto module = std::make_shared<CheckDailyRewardLong>();
    module->nameNotification = "Long";
    module->timeClaim = &time;
    module->currentDailyReward = &day;
    controller({module});
    step();
    EXPECT_TRUE(module->IsNotification());

    day.value(4);
    step();
    EXPECT_FALSE(module->IsNotification()) << "day 4 is no milestone";
    // Back on a milestone day, so that the claim date alone turns the dot off in the next check.
    day.value(5);
    time.value(TrovekUtility::Now());
    step();
    EXPECT_FALSE(module->IsNotification()) << "claimed today";

    // The days tried here fit a step of three that starts at 2: days 2, 5 and 8 notify, while 0,
    // 1, 3 and 4 do not.
    for (const auto& [d, milestone] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {3, false}, {8, true}})
        EXPECT_EQ(CheckDailyRewardLong::IsMilestone(d), milestone) << d;
}

TEST_F(NotificationTest, FuseCountsStacksOfOneItemRankAndSubRankEquippedOnesIncluded) {
    auto module = std::make_shared<CheckFuseEquipment>();
    module->nameNotification = "Fuse";
    controller({module});
    hold("IronSword", 2, 0, true);
    hold("IronSword", 2, 0, false);
    step();
    EXPECT_FALSE(module->IsNotification());
    // The third equal stack tips the rule: two stacks are not enough, and the worn one counts like
    // the others.
    hold("IronSword", 2, 0, false);
    step();
    EXPECT_TRUE(module->IsNotification()) << "three equal stacks, one of them worn";

    inventory().slots.clear();
    // Each part of the key matters in this set. Without the sub-rank, the three axes of rank 3
    // would make a match; without the item, the first axe and the two swords would, all at rank 3
    // and sub-rank 0.
    hold("SteelAxe", 3, 0, false);
    hold("SteelAxe", 3, 1, false);
    hold("SteelAxe", 3, 2, false);
    hold("IronSword", 3, 0, false);
    hold("IronSword", 3, 0, false);
    step();
    EXPECT_FALSE(module->IsNotification()) << "different sub-ranks, and only two of the sword";
}

TEST_F(NotificationTest, TheSevenDayDotLightsAtMidnightWithoutAChangeOfItsVariable) {
    auto& time = variable("SevenDayTime", TrovekUtility::Now());
    auto module = std::make_shared<CheckDailyReward>();
    module->nameNotification = "Daily";
    module->timeClaim = &time;
    controller({module});
    NotificationElement& daily = dot({"Daily"});
    step();
    EXPECT_FALSE(daily.IsShown()) << "claimed today";

    // One second past midnight is only about twelve hours after the claim, so the rule goes by the
    // calendar date and not by 24 hours elapsed. The variable is not written, so the module has to
    // be asked again in the step.
    deviceClock().set(DateTime(2026, 3, 11, 0, 0, 1));
    step();
    EXPECT_TRUE(daily.IsShown());

    // A fresh save holds the earliest date, which is never today, even on 1 January.
    deviceClock().set(DateTime(2027, 1, 1, 9, 0, 0));
    // Claimed on 1 January, the dot is off. The earliest date is a 1 January too, so a comparison
    // by day of the year would wrongly keep it off below.
    time.value(TrovekUtility::Now());
    step();
    EXPECT_FALSE(daily.IsShown());
    time.value(DateTime::minValue());
    step();
    EXPECT_TRUE(daily.IsShown());
}

// The home scene as a launch builds it.
class HomeDotsTest : public HudTest {};

TEST_F(HomeDotsTest, TheHomeScenesHuntButtonShowsTheReconDot) {
    deviceClock().set(DateTime(2026, 3, 10, 12, 0, 0));
    engine::SaveStore::current().save("FirstGame", false);
    ASSERT_TRUE(HomeSceneLoader::Boot());
    stepSeconds(6.5f);
    ASSERT_TRUE(HomeScene::InstanceRaw());
    // The paths below start at the parent of the home scene object, not at the object itself.
    engine::Transform& root = *HomeScene::InstanceRaw()->transform().parent();
    engine::Transform* hunt = root.find("Main/Features/Hunt");
    ASSERT_TRUE(hunt);
    auto* element = hunt->sceneObject().getComponent<NotificationElement>();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->ids, std::vector<std::string>{"Recon"});
    EXPECT_FALSE(element->IsShown()) << "the hunt is locked on a fresh save";

    // The feature, the start key and a claim at least an hour old are all needed; the dot lights
    // only once the three are in place.
    record().AddFeature(GAME_FEATURE::HUNT);
    PurchaseSave::Set(CheckRecon::FirstHuntKey, 0);
    PurchaseSave::Set(CheckRecon::LastTimeClaimKey, TrovekUtility::Now().addHours(-2));
    step();
    EXPECT_TRUE(element->IsShown());
    EXPECT_TRUE(root.find("Main/Features/Hunt/Dot")->sceneObject().activeSelf());

    // A claim made now is zero whole hours old, so the dot goes out on the next step.
    PurchaseSave::Set(CheckRecon::LastTimeClaimKey, TrovekUtility::Now());
    step();
    EXPECT_FALSE(element->IsShown());
    EXPECT_FALSE(root.find("Main/Features/Hunt/Dot")->sceneObject().activeSelf());
    // The config the game loads must pass the same content check that reports the broken entries
    // in the last test.
    EXPECT_TRUE(NotificationConfig::Instance()->CheckLoaded().empty());

    // The shop page's free items carry their own dots, lit while claims are left.
    engine::Transform* shop = root.find("Pages/Shop/Shop");
    ASSERT_TRUE(shop);
    for (const char* name : {"FreeCoin", "FreeGem"}) {
        engine::Transform* button = shop->find(name);
        ASSERT_TRUE(button) << name;
        auto* dot = button->sceneObject().getComponent<NotificationElement>();
        ASSERT_TRUE(dot) << name;
        EXPECT_EQ(dot->ids, std::vector<std::string>{name});
        // Compares addresses, so a dot wired to the wrong button's child fails even if it has the
        // right name.
        EXPECT_EQ(dot->dot.get(), &button->find("Dot")->sceneObject()) << name;
    }
}

TEST_F(NotificationTest, AModuleWithoutANameOrWithAUsedNameIsAContentError) {
    auto& config = engine::AssetDatabase::current().create<NotificationConfig>("BadDots");
    auto first = std::make_shared<Switch>("A");
    auto again = std::make_shared<Switch>("A");
    auto unnamed = std::make_shared<Switch>("");
    auto unbound = std::make_shared<CheckFreeCoin>();
    // Named properly but left without its variable, so the one complaint about it concerns that
    // field.
    unbound->nameNotification = "Coin";
    // Five entries give four problems in the order of the list: the first user of a name is
    // accepted and the second is reported. The null entry must be reported too, without being
    // dereferenced.
    config.modules = {first, again, unnamed, nullptr, unbound};
    std::vector<std::string> problems;
    // The text is copied because the errors end with the loop, and a pointer from what() would not
    // outlive them.
    for (const engine::DataError& e : config.CheckLoaded()) problems.push_back(e.what());
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("/modules/1/nameNotification"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("\"A\" is used twice"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("/modules/2/nameNotification"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("/modules/3"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("/modules/4/freeCoin"), std::string::npos) << problems[3];
}

}  // namespace
}  // namespace hud_test
