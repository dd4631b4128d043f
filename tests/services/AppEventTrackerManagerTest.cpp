// Currency reports: the events and their parameter order, and the file stand-in of the
// analytics service.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JsonCodec.h"
#include "engine/storage/DataDirectory.h"
#include "services/AnalyticsSink.h"
#include "services/AppEventTrackerManager.h"
#include "support/WorldTest.h"

namespace {

using Ixel::Pellora::AppEventTrackerManager;
using PerformanceTracker::AnalyticsEvent;
using PerformanceTracker::AnalyticsSink;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// Checks currency reports at the sink itself, first with a recorder in its place and then with the
// sink that writes JSON lines to the data folder. The reporter sends to whichever sink is
// installed, and installing null brings back the file sink. The sink and the data folder are
// global, so tests that change them must put them back.
class Recorder : public AnalyticsSink {
public:
    std::vector<AnalyticsEvent> events;
    void send(const AnalyticsEvent& e) override { events.push_back(e); }
};

class AppEventTrackerManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto r = std::make_unique<Recorder>();
        // The plain pointer is taken before the move, because the sink owns the recorder from then
        // on. It is valid only until another sink is installed.
        recorder = r.get();
        AnalyticsSink::install(std::move(r));
    }
    void TearDown() override {
        // Takes the recorder out while the world still exists, so that no later test reports into
        // it.
        AnalyticsSink::install(nullptr);
        WorldTest::TearDown();
    }
    Recorder* recorder = nullptr;
};

TEST_F(AppEventTrackerManagerTest, CurrencyEventsCarryTheirParametersInOrder) {
    AppEventTrackerManager::Currency(-40, "Shop", "Gem");
    AppEventTrackerManager::Currency(15, "Victory", "Coin");
    // The zero change sends nothing, which is why three calls leave two events.
    AppEventTrackerManager::Currency(0, "Victory", "Coin");
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].name, "hard_currency");
    EXPECT_EQ(recorder->events[0].parameters, (Parameters{{"group_placement", "Shop"},
                                                          {"action_name", "_out"},
                                                          {"placement", "Shop"},
                                                          {"action_type", "_action"},
                                                          {"value", "40"},
                                                          {"currency", "Gem"}}));
    EXPECT_EQ(recorder->events[1].name, "soft_currency");
    EXPECT_EQ(recorder->events[1].parameters, (Parameters{{"currency", "Coin"},
                                                          {"value", "15"},
                                                          {"action_type", "_action"},
                                                          {"group_placement", "Victory"},
                                                          {"action_name", "_in"},
                                                          {"placement", "Victory"}}));
}

TEST_F(AppEventTrackerManagerTest, AnEmptyPlacementIsLoggedAndLeftOut) {
    AppEventTrackerManager::Currency(15, "", "Coin");
    EXPECT_TRUE(log().contains("Error"));
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].parameters,
              (Parameters{{"currency", "Coin"}, {"value", "15"}, {"action_type", "_action"}, {"action_name", "_in"}}));
    // Negating the smallest int would overflow, so the amount has to be widened first. Index 4 is
    // "value" in the hard_currency order.
    AppEventTrackerManager::Currency(std::numeric_limits<int>::min(), "Cheat", "Gem");
    EXPECT_EQ(recorder->events[1].parameters[4].second, "2147483648");
}

TEST_F(AppEventTrackerManagerTest, TheStandInWritesJsonLinesInTheDataFolder) {
    // The process id in the name keeps test runs at the same time out of each other's folder; the
    // removal clears what an earlier process with the same id left behind.
    const auto folder = std::filesystem::temp_directory_path() / ("trovek-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::DataDirectory::set(folder);
    // Replaces the recorder from SetUp with the file sink once the folder is set. The recorder
    // pointer must not be used after this.
    AnalyticsSink::install(nullptr);
    deviceClock().set(engine::DateTime(2024, 3, 9, 7, 5, 0, engine::DateTimeKind::Local));

    AppEventTrackerManager::Currency(20, "Victory", "Coin");
    AppEventTrackerManager::Currency(-5, "Shop", "Gem");

    std::ifstream in(folder / PerformanceTracker::JsonLinesAnalyticsSink::FileName);
    std::vector<engine::Json> lines;
    for (std::string text; std::getline(in, text);) lines.push_back(engine::parseJson(text));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "soft_currency");
    // A local time is written with seven decimals and no zone suffix.
    EXPECT_EQ(lines[0]["time"], "2024-03-09T07:05:00.0000000");
    EXPECT_EQ(lines[1]["parameters"]["value"], "5");
    // In sorted order "action_name" would come first, so this shows that the file keeps the
    // parameters in the order they were added.
    EXPECT_EQ(lines[1]["parameters"].begin().key(), "group_placement");

    // A folder that cannot hold the file: the event is dropped, the caller never knows.
    std::filesystem::remove_all(folder);
    { std::ofstream blocker(folder); }
    AnalyticsSink::install(nullptr);
    EXPECT_NO_THROW(AppEventTrackerManager::Currency(1, "Victory", "Coin"));
    EXPECT_NO_THROW(AppEventTrackerManager::Currency(2, "Victory", "Coin"));
    // Two events are dropped but only one warning is logged, so a lasting failure does not fill
    // the log.
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 1u);

    std::filesystem::remove_all(folder);
    // Clears the folder override, which would otherwise point later tests in this process at a
    // deleted path.
    engine::DataDirectory::set(std::nullopt);
}

}  // namespace
