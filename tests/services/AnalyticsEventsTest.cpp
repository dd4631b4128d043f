// Analytics records and the reporter: exact parameters and their order, the readiness gate.

#include <gtest/gtest.h>

#include <limits>

#include "services/AppEventTrackerManager.h"
#include "services/ServicesTest.h"
#include "services/tracker/Feature_AD_TRACK.h"
#include "services/tracker/Feature_PLAYABLE_LEVEL.h"
#include "services/tracker/Feature_SESSION_START.h"
#include "services/tracker/TrackerManager.h"
#include "services/tracker/USER_PROPERTIES.h"

namespace services_test {
namespace {

using Ixel::Pellora::AppEventTrackerManager;
using PerformanceTracker::TrackerManager;

// Checks the analytics records as they leave the reporter: event names, parameter text and the
// exact order of the pairs. This fixture opens the readiness gate before each test, so calls on
// the reporter or the tracker reach the recording sink at once. The gate fixture further down
// leaves it shut to show that early events are lost, not kept for later. The reporter holds static
// state, such as the level time and the booster flag, which carries over from one call to the next
// within a test.
class AnalyticsEventsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Opening the gate also sends a user_id line, so raw sink lines start with it and the
        // events of a test come after.
        TrackerManager::NotifyAnalyticsReadyEvent();
    }
};

TEST_F(AnalyticsEventsTest, LevelEventsCarryExactlyTheirParametersInRecordOrder) {
    AppEventTrackerManager::PushLevelStart("Normal", 3);
    EXPECT_EQ(events("level_track").back(), (Texts{{"step", "0"},
                                                   {"action_type", "_start"},
                                                   {"action_name", "_start"},
                                                   {"mode", "Normal"},
                                                   {"level", "3"}}));
    // The duration is cut to whole seconds, not rounded: 75.9 is sent as "75". The value stays
    // set, so the revive event below reports 75 too.
    AppEventTrackerManager::startLevel = 75.9f;
    AppEventTrackerManager::PushLevelComplete("Boss", 2);
    EXPECT_EQ(events("level_track").back(), (Texts{{"step", "0"},
                                                   {"action_type", "_end"},
                                                   {"action_name", "_end"},
                                                   {"mode", "Boss"},
                                                   {"duration", "75"},
                                                   {"is_use_booster", "_0"},
                                                   {"level", "2"},
                                                   {"result", "_win"},
                                                   {"is_view_ads", "_0"}}));
    AppEventTrackerManager::useBooster = true;
    AppEventTrackerManager::PushLevelFail("Mine", 1);
    // The index checks rely on the order asserted for the "_end" record above: 5 is is_use_booster
    // and 7 is result.
    EXPECT_EQ(events("level_track").back()[5], (std::pair<std::string, std::string>{"is_use_booster", "_1"}));
    EXPECT_EQ(events("level_track").back()[7], (std::pair<std::string, std::string>{"result", "_lose"}));
    AppEventTrackerManager::PushLevelSurender("Normal", 4);
    EXPECT_EQ(events("level_track").back()[2], (std::pair<std::string, std::string>{"action_name", "_surrender"}));
    // The win record has nine parameters; surrender drops only result, which leaves eight.
    EXPECT_EQ(events("level_track").back().size(), 8u);  // no result
    AppEventTrackerManager::PushLevelRevive(true, "Normal", 4);
    EXPECT_EQ(events("level_track").back(), (Texts{{"step", "0"},
                                                   {"action_type", "_action"},
                                                   {"action_name", "_revive"},
                                                   {"mode", "Normal"},
                                                   {"duration", "75"},
                                                   {"level", "4"},
                                                   {"revive_type", "ADS"}}));
}

TEST_F(AnalyticsEventsTest, CurrencyChangesGoOutAsSoftOrHardCurrency) {
    struct Case {
        int value;
        const char* placement;
        const char* currency;
        const char* event;
        Texts expected;
    };
    // The sign picks the direction and the value is sent without it: -40 becomes "_out" with "40".
    // Gem goes out as hard_currency and Coin as soft_currency, each with its own parameter order.
    // An empty placement removes both placement parameters. The smallest int has no positive
    // counterpart in int, so "2147483648" needs a wider type before the sign is dropped.
    const Case cases[] = {
        {-40, "Shop", "Gem", "hard_currency",
         {{"group_placement", "Shop"}, {"action_name", "_out"}, {"placement", "Shop"}, {"action_type", "_action"},
          {"value", "40"}, {"currency", "Gem"}}},
        {15, "Victory", "Coin", "soft_currency",
         {{"currency", "Coin"}, {"value", "15"}, {"action_type", "_action"}, {"group_placement", "Victory"},
          {"action_name", "_in"}, {"placement", "Victory"}}},
        {15, "", "Coin", "soft_currency",
         {{"currency", "Coin"}, {"value", "15"}, {"action_type", "_action"}, {"action_name", "_in"}}},
        {std::numeric_limits<int>::min(), "Cheat", "Gem", "hard_currency",
         {{"group_placement", "Cheat"}, {"action_name", "_out"}, {"placement", "Cheat"}, {"action_type", "_action"},
          {"value", "2147483648"}, {"currency", "Gem"}}},
    };
    for (const auto& c : cases) {
        AppEventTrackerManager::Currency(c.value, c.placement, c.currency);
        ASSERT_FALSE(events(c.event).empty()) << c.value;
        EXPECT_EQ(events(c.event).back(), c.expected) << c.value << " " << c.placement;
    }
    // One error over all four cases: only the empty placement is logged, and its event is still
    // sent.
    EXPECT_EQ(log().count("Error"), 1u);  // the empty placement
    const auto sent = analytics->events().size();
    // A change of zero is not an event, so the number of lines must stay the same.
    AppEventTrackerManager::Currency(0, "Shop", "Gem");
    EXPECT_EQ(analytics->events().size(), sent);
}

TEST_F(AnalyticsEventsTest, LoadingScreensReportWholeSecondsOfDeviceTime) {
    AppEventTrackerManager::StartLoadScreen();
    // Moves the device clock without running a frame, so the duration cannot come from game time.
    // 2900 ms is reported as "2", cut and not rounded up.
    deviceClock().advance(engine::TimeSpan::fromMilliseconds(2900));
    AppEventTrackerManager::EndLoadScreen();
    const auto sent = events("loading_screen");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Texts{{"action_name", "_start"}}));
    EXPECT_EQ(sent[1], (Texts{{"duration", "2"}, {"action_name", "_end"}}));
}

TEST_F(AnalyticsEventsTest, EmptyRecordsAreSentBareAndUserPropertiesByMemberName) {
    // A record with no field set still goes out under its event name, with an empty parameter
    // list; unset fields are skipped, not sent as blanks.
    TrackerManager::LogEvent(PerformanceTracker::Feature_AD_TRACK{});
    TrackerManager::LogEvent(PerformanceTracker::Feature_SESSION_START{});
    TrackerManager::LogEvent(PerformanceTracker::Feature_PLAYABLE_LEVEL{
        .user_return = PerformanceTracker::Feature_PLAYABLE_LEVEL::USER_RETURN::_false, .step = "2"});
    TrackerManager::SetUserProperties(PerformanceTracker::USER_PROPERTIES{});
    const auto lines = analytics->events();
    // Five lines: user_id from the fixture, the three events, then the user property.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].type, "user_id");
    EXPECT_EQ(lines[0].name, "device-1");
    EXPECT_EQ(lines[1].name, "ad_track");
    EXPECT_TRUE(lines[1].params.empty());
    EXPECT_EQ(lines[2].name, "session_start");
    EXPECT_EQ(events("playable_level").back(), (Texts{{"user_return", "_false"}, {"step", "2"}}));
    EXPECT_EQ(lines[4].type, "user_property");
    EXPECT_EQ(lines[4].name, "level_unlocked");  // member 0 is sent too
}

// Leaves out the readiness call, so each test here starts with the gate shut.
class AnalyticsGateTest : public ServicesTest {};

TEST_F(AnalyticsGateTest, EventsBeforeReadinessAreNeverSentEvenAfterIt) {
    AppEventTrackerManager::PushLevelStart("Normal", 1);
    AppEventTrackerManager::Currency(10, "Victory", "Coin");
    TrackerManager::LogAnalyticsEvent("early");
    EXPECT_TRUE(analytics->events().empty());
    TrackerManager::NotifyAnalyticsReadyEvent();
    // The frames give any event held back a chance to come out; only the user_id line may appear.
    stepFrames(3);
    const auto lines = analytics->events();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, "user_id");
    TrackerManager::LogEventML("late");
    EXPECT_EQ(analytics->events().back().name, "late");
}

}  // namespace
}  // namespace services_test
