// The game clock with its saved offset, the saved tutorial key and step, and the chapter
// look-up.

#include <gtest/gtest.h>

#include "battle/LevelData.h"
#include "data/HubTest.h"
#include "data/TrovekUtility.h"
#include "engine/core/Format.h"
#include "engine/storage/PreferenceStore.h"

namespace hub_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

class TrovekUtilityTest : public HubTest {};

TEST_F(TrovekUtilityTest, TheClockIsTheDeviceTimePlusTheSavedOffset) {
    deviceClock().set(DateTime(2024, 5, 10, 21, 30, 0, DateTimeKind::Local));
    // The expected time is built without naming a kind, so the kind gets its own check further
    // down.
    EXPECT_EQ(TrovekUtility::Now(), DateTime(2024, 5, 10, 21, 30, 0));
    TrovekUtility::AdditionTime(TimeSpan::fromDays(1));
    EXPECT_EQ(TrovekUtility::Now(), DateTime(2024, 5, 11, 21, 30, 0));
    EXPECT_EQ(TrovekUtility::Now().kind(), DateTimeKind::Local);
    // The offset is saved in seconds: one day is 24 * 3600 = 86400.
    EXPECT_EQ(store().load("AdditionTime1", 0.0), 86400.0);
    // Despite its name the call replaces the offset. Adding zero to the saved day would leave the
    // clock one day ahead.
    TrovekUtility::AdditionTime(TimeSpan::zero());
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().load("AdditionTime1", -1.0), 0.0);
    EXPECT_EQ(TrovekUtility::Now(), DateTime(2024, 5, 10, 21, 30, 0));
}

TEST_F(TrovekUtilityTest, AnOffsetPastTheCalendarLeavesTheDeviceTime) {
    // Five days after 30 December 9999 lies past the last date a DateTime can hold. The clock then
    // ignores the offset and logs a warning instead of throwing.
    deviceClock().set(DateTime(9999, 12, 30, 0, 0, 0, DateTimeKind::Local));
    TrovekUtility::AdditionTime(TimeSpan::fromDays(5));
    EXPECT_EQ(TrovekUtility::Now(), DateTime(9999, 12, 30));
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 1u);
}

TEST_F(TrovekUtilityTest, WeekOfTheYear) {
    struct Case {
        DateTime device;
        double offsetDays;
        int week;
    };
    // Weeks start on Monday, and the first one is the week with at least four days in the new
    // year. 1 January 2021 is a Friday, so it still belongs to week 53. The end of December is not
    // moved into week 1 of the next year: 31 December 2024 gives 53.
    const Case cases[] = {
        {DateTime(2024, 1, 1, 9, 0, 0), 0, 1},    // a Monday
        {DateTime(2024, 12, 31, 9, 0, 0), 0, 53},  // stays in its own year
        {DateTime(2021, 1, 1, 9, 0, 0), 0, 53},    // the last week of 2020
        {DateTime(2021, 1, 4, 9, 0, 0), 0, 1},
        {DateTime(2024, 12, 30, 9, 0, 0), 3, 1},   // the offset carries the clock into 2025
        {DateTime(2024, 6, 15, 9, 0, 0), 0, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.toString() + engine::format(" + {0} d", c.offsetDays));
        deviceClock().set(c.device);
        // Setting the offset also for cases with 0 days clears what the case before left.
        TrovekUtility::AdditionTime(TimeSpan::fromDays(c.offsetDays));
        EXPECT_EQ(TrovekUtility::CurrentWeekOfYear(), c.week);
    }
}

TEST_F(TrovekUtilityTest, TutorialKeySavesAndNotifiesOncePerChange) {
    // With nothing saved, the key reads as the first tutorial.
    EXPECT_EQ(TrovekUtility::TutorialKey(), "Equipment");
    std::vector<std::string> told;
    TrovekUtility::OnChangeTutorialEvent.add([&] { told.push_back("tutorial"); });
    TrovekUtility::OnChangeTutorialKeyEvent.add([&] { told.push_back("key"); });

    // The first set of a run goes through even when the store already holds that key.
    store().save("TutorialKey", std::string("ChestLevel"));
    // The same key is set twice, but the listeners hear of it once, the general event before the
    // key event.
    TrovekUtility::TutorialKey("ChestLevel");
    TrovekUtility::TutorialKey("ChestLevel");
    EXPECT_EQ(told, (std::vector<std::string>{"tutorial", "key"}));
    EXPECT_TRUE(log().contains("ChestLevel"));

    TrovekUtility::TutorialKey("Equipment");
    // A real change fires both events again, which makes two more entries.
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(TrovekUtility::TutorialKey(), "Equipment");
    // Read from the store on every call.
    store().save("TutorialKey", std::string("Other"));
    EXPECT_EQ(TrovekUtility::TutorialKey(), "Other");
}

TEST_F(TrovekUtilityTest, TutorialStepAlwaysSavesAndNotifiesOnChange) {
    EXPECT_EQ(TrovekUtility::TutorialStep(), 0);
    int told = 0;
    TrovekUtility::OnChangeTutorialEvent.add([&] { ++told; });
    // The step is already 0, so nobody is told, yet the value is written: the key exists in the
    // store afterwards.
    TrovekUtility::TutorialStep(0);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(store().has("TutorialStep"));
    TrovekUtility::TutorialStep(1);
    TrovekUtility::TutorialStep(1);
    // Of the two calls with 1, only the first changes the step.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(TrovekUtility::TutorialStep(), 1);
    EXPECT_EQ(TrovekUtility::OnChangeTutorialKeyEvent.count(), 0u);
}

TEST_F(TrovekUtilityTest, RatedFlagAndTutorialKeys) {
    EXPECT_FALSE(TrovekUtility::IsRated());
    TrovekUtility::IsRated(true);
    EXPECT_TRUE(TrovekUtility::IsRated());
    // The flag is kept as 0 or 1 in the preferences, apart from the save store.
    EXPECT_EQ(engine::PreferenceStore::current().getInt("IsRated"), 1);
    TrovekUtility::IsRated(false);
    // The fallback of 7 proves that a 0 was written and the key not merely removed.
    EXPECT_EQ(engine::PreferenceStore::current().getInt("IsRated", 7), 0);
    EXPECT_EQ(TrovekUtility::ListTutorialKey(), (std::vector<std::string>{"Equipment", "ChestLevel"}));
}

TEST_F(TrovekUtilityTest, ChaptersAreLookedUpInsideTheLevelDataOnly) {
    // Marks the middle chapter, so that an index off by one would return another id.
    levels->zones[1].zoneId = "Zone2";
    ASSERT_NE(TrovekUtility::GetCurrentZoneByIndex(1), nullptr);
    EXPECT_EQ(TrovekUtility::GetCurrentZoneByIndex(1)->zoneId, "Zone2");
    // There are three chapters, so 3 is the first index past the end; it gives null, as does a
    // negative one.
    EXPECT_EQ(TrovekUtility::GetCurrentZoneByIndex(3), nullptr);
    EXPECT_EQ(TrovekUtility::GetCurrentZoneByIndex(-1), nullptr);
}

TEST_F(TrovekUtilityTest, HandOverValuesKeepWhatWasWritten) {
    TrovekUtility::IsWinGame(true);
    TrovekUtility::VarientBoss(2);
    TrovekUtility::BossSelect("BossSlime1");
    TrovekUtility::LevelChallenge(6);
    EXPECT_TRUE(TrovekUtility::IsWinGame());
    // The surrender flag and the camera flag are not written here, so they show that the other
    // setters left them alone.
    EXPECT_FALSE(TrovekUtility::IsSurender());
    EXPECT_EQ(TrovekUtility::VarientBoss(), 2);
    EXPECT_EQ(TrovekUtility::BossSelect(), "BossSlime1");
    EXPECT_EQ(TrovekUtility::LevelChallenge(), 6);
    EXPECT_FALSE(TrovekUtility::GlobalCamera);
}

}  // namespace
}  // namespace hub_test
