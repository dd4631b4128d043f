// The remote configuration holder on the local remote configuration: cache, defaults,
// conversions, fetch outcomes and the readiness hand-off to analytics.

#include <gtest/gtest.h>

#include <limits>

#include "engine/storage/PreferenceStore.h"
#include "services/Manager.h"
#include "services/RemoteConfigControl.h"
#include "engine/platform/PlatformServices.h"
#include "services/ServicesTest.h"
#include "services/tracker/TrackerManager.h"

namespace services_test {
namespace {

using Strings = std::vector<std::string>;

// Every key the holder keeps in the preference store.
const char* const CachedKeys[] = {
    "first_startapp_enable", "fullads_enable",        "banner_enable",        "startapp_enable",
    "ads_interval",          "level_no_ads",          "time_load_startapp",   "taichi_threshold",
    "ios_verion_inreview",   "time_showPopup",        "time_RewardItem",      "time_show_itemReward",
    "time_CollectAds",       "time_force_mission",    "ID_Network_Bidding",   "reward_ads_break",
    "exp_math_x",            "exp_math_y",            "start_level_ads_inter", "start_level_ads_break",
    "active_easy_mode",      "level_config_int",      "game_version",         "daily_reward_level_unlock",
    "weekly_quest_level_unlock", "forceUpdateMode"};

class RemoteConfigControlTest : public ServicesTest {
protected:
    // Each call plays one launch of the app: a new holder is made, while the preference store and
    // the remote configuration carry over from earlier calls in the same test.
    RemoteConfigControl& launch() {
        auto& holder = make<RemoteConfigControl>("RemoteConfig");
        frames(4);  // start, dependencies, fetch, activation: one frame each
        return holder;
    }
    // One stored key is enough to return true, so a false result proves that none of the listed
    // keys was written.
    static bool anyCached() {
        for (const char* key : CachedKeys)
            if (engine::PreferenceStore::current().hasKey(key)) return true;
        return false;
    }
};

TEST_F(RemoteConfigControlTest, AFirstLaunchWhoseFetchFailsKeepsTheCacheDefaultsAndWritesNothing) {
    // The manager has to exist before the holder runs, since the holder reports readiness to it.
    auto& manager = make<Manager>();
    auto& holder = make<RemoteConfigControl>("RemoteConfig");
    // No frame has run yet, so these are the holder's initial values: 100 becomes 4 once the cache
    // is read, and the version is the one the fixture's device info reports.
    EXPECT_EQ(holder.start_level_ads_inter, 100);  // before the cache is read
    EXPECT_EQ(holder.game_version, "1.2.3");
    int done = 0;
    // The callback is set before any frame runs. launch() would not do here, because it returns
    // only after the fetch has ended.
    holder.OnFetchDone = [&] { ++done; };
    // Three frames cover start, dependencies and fetch; a failed fetch has no activation to wait
    // for.
    frames(3);
    EXPECT_EQ(holder.start_level_ads_inter, 4);
    EXPECT_EQ(holder.time_load_startapp, 6);
    // SetUp empties this static list, so the three units show that the default bidding text was
    // parsed during the launch.
    EXPECT_EQ(RemoteConfigControl::IdsNetworkBidding,
              (Strings{"lm-pub-5521/4810000001", "lm-pub-5521/4810000002", "lm-pub-5521/4810000003"}));
    EXPECT_EQ(holder.result, RemoteConfigResult::IsFaulted);
    EXPECT_EQ(holder.fetchReason, "Fetch failed for unknown reason");
    EXPECT_FALSE(holder.fetched);
    // The callback reports the end of the fetch, not its success, so it also runs, once, after a
    // failure.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(anyCached());
    // Ready as soon as the fetch was asked for.
    EXPECT_TRUE(manager.analyticsIsReady);
    EXPECT_TRUE(PerformanceTracker::TrackerManager::IsReady);
    EXPECT_TRUE(log().contains("RemoteConfig configured and ready!"));
    // The registered defaults, in their order, are the cached values.
    EXPECT_EQ(remote->getValue("start_level_ads_inter").longValue(), 4);
    EXPECT_EQ(remote->getValue("booster_config").source(), engine::ValueSource::Default);
    EXPECT_EQ(remote->getValue("time_load_startapp").source(), engine::ValueSource::Static);  // not registered
}

TEST_F(RemoteConfigControlTest, TheBiddingListSplitsAtEveryBarWithoutSpaces) {
    struct Case {
        const char* list;
        Strings units;
    };
    // Spaces are removed and empty pieces are kept, so "a||b" gives three units and a lone bar
    // gives two empty ones. An empty text is the exception: it gives no units at all rather than
    // one empty unit.
    const Case cases[] = {
        {" unit-a | unit-b ", {"unit-a", "unit-b"}},
        {"a||b", {"a", "", "b"}},
        {"|", {"", ""}},
        {"", {}},
        {"one", {"one"}},
    };
    for (const auto& c : cases) {
        // Both the text and the result are static, so no holder is needed. Each parse replaces the
        // previous list; otherwise units would pile up from case to case.
        RemoteConfigControl::ID_Network_Bidding = c.list;
        RemoteConfigControl::ParseIdNetworkBidding();
        EXPECT_EQ(RemoteConfigControl::IdsNetworkBidding, c.units) << '"' << c.list << '"';
    }
}

TEST_F(RemoteConfigControlTest, FetchedValuesAreReadInTheNextLaunchWithTheirConversions) {
    // A cached 8 is stored first, so that the unreadable "x" from the server can be seen to fall
    // back to the cache.
    engine::PreferenceStore::current().setInt("daily_reward_level_unlock", 8);
    remote->setServer(engine::LocalRemoteConfig::Values{
        {"fullads_enable", 2.9},
        {"daily_reward_level_unlock", std::string("x")},
        {"weekly_quest_level_unlock", std::string("12")},
        {"forceUpdateMode", std::string(" -3 ")},
        {"start_level_ads_inter", std::int64_t{9'999'999'999}},
        {"rate_each_level", std::int64_t{-5}},
        {"rate_start_level", std::string("7")},
        {"ID_Network_Bidding", std::string("u1 | u2")},
        {"game_version", std::string("9.9")},
    });
    // The reads do not wait for the activation: this launch still sees the defaults.
    auto& first = launch();
    EXPECT_EQ(first.result, RemoteConfigResult::Success);
    EXPECT_TRUE(first.fetched);
    // The server's 2.9 has been fetched but is not active during the reads, so the cached default
    // of 1 is still in place.
    EXPECT_EQ(first.fullads_enable, 1);
    EXPECT_EQ(first.daily_reward_level_unlock, 8);
    EXPECT_EQ(first.fetchReason.rfind("Remote data loaded and ready (last fetch time ", 0), 0u);
    // A successful fetch writes the whole set back, including keys the server never sent, so this
    // first launch already fills the store.
    for (const char* key : CachedKeys) EXPECT_TRUE(engine::PreferenceStore::current().hasKey(key)) << key;
    EXPECT_EQ(remote->active().size(), 9u);  // activated after the reads

    // This launch reads what the first one activated; its own fetch again takes effect only after
    // its reads.
    auto& next = launch();
    EXPECT_EQ(RemoteConfigControl::instance.get(), &next);  // the last one made
    EXPECT_EQ(next.fullads_enable, 2);                      // truncated
    EXPECT_EQ(next.daily_reward_level_unlock, 8);           // "x" is no number: the cache stays
    EXPECT_EQ(next.weekly_quest_level_unlock, 12);
    // The spaces around the number are ignored and the sign is kept.
    EXPECT_EQ(next.forceUpdateMode, -3);
    // 9,999,999,999 does not fit in an int, whose largest value here is 2,147,483,647.
    EXPECT_EQ(next.start_level_ads_inter, std::numeric_limits<int>::max());  // clamped, not wrapped
    EXPECT_EQ(next.rateEachLevel, -5);
    EXPECT_EQ(next.rateStartLevel, 7);
    EXPECT_EQ(next.game_version, "9.9");
    EXPECT_EQ(RemoteConfigControl::IdsNetworkBidding, (Strings{"u1", "u2"}));
    auto& preferences = engine::PreferenceStore::current();
    EXPECT_EQ(preferences.getInt("fullads_enable"), 2);
    // The store keeps the text as received, spaces included; only the parsed list has them
    // removed.
    EXPECT_EQ(preferences.getString("ID_Network_Bidding"), "u1 | u2");
    EXPECT_EQ(preferences.getInt("time_load_startapp"), 6);  // never fetched, written back as it stands
}

TEST_F(RemoteConfigControlTest, EveryFetchOutcomeIsRecordedAndOnlySuccessReadsValues) {
    using Outcome = engine::LocalRemoteConfig::FetchOutcome;
    struct Case {
        Outcome outcome;
        RemoteConfigResult result;
        const char* reason;
    };
    // The order of the rows matters: a canceled fetch leaves the last fetch status alone, so its
    // reason repeats the one from the Pending row before it.
    const Case cases[] = {
        {Outcome::FailureThrottled, RemoteConfigResult::IsFaulted, "Fetch throttled until 03/09/2024 07:05:00"},
        {Outcome::Pending, RemoteConfigResult::Success, "Latest Fetch call still pending."},
        {Outcome::Canceled, RemoteConfigResult::IsCanceled, "Latest Fetch call still pending."},  // status as it was
        {Outcome::Faulted, RemoteConfigResult::IsFaulted, "Unknown"},
    };
    for (const auto& c : cases) {
        remote->forceFetch(c.outcome, engine::DateTime(2024, 3, 9, 7, 5, 0));
        auto& holder = launch();
        EXPECT_EQ(holder.result, c.result) << c.reason;
        EXPECT_EQ(holder.fetchReason, c.reason);
        // A pending fetch gives the result Success but leaves fetched false, so result alone does
        // not tell that values were read.
        EXPECT_FALSE(holder.fetched);
        EXPECT_FALSE(anyCached());
    }
}

TEST_F(RemoteConfigControlTest, UnavailableDependenciesLeaveAnalyticsOffForTheRun) {
    // The fixture's pointer is replaced together with the installed service, so the journal
    // checked below belongs to the object the holder uses. Both must happen before the holder is
    // made.
    remote = std::make_shared<engine::LocalRemoteConfig>(
        engine::LocalRemoteConfig::Settings{.dependencies = engine::DependencyStatus::UnavailableMissing});
    engine::PlatformServices::install({.remoteConfig = remote});
    auto& manager = make<Manager>();
    auto& holder = launch();
    // These frames come on top of the four in launch(), to show that readiness stays off and is
    // not merely late.
    frames(5);
    EXPECT_TRUE(log().contains("Could not resolve all remote configuration dependencies: UnavailableMissing"));
    EXPECT_FALSE(manager.analyticsIsReady);
    EXPECT_FALSE(PerformanceTracker::TrackerManager::IsReady);
    // The holder stops before reading its cache, so the initial 100 stays and does not become the
    // cached default of 4.
    EXPECT_EQ(holder.start_level_ads_inter, 100);
    EXPECT_EQ(holder.game_version, "1.2.3");
    EXPECT_TRUE(RemoteConfigControl::IdsNetworkBidding.empty());
    EXPECT_EQ(remote->journal().count("fetch"), 0u);
    EXPECT_TRUE(analytics->events().empty());
}

}  // namespace
}  // namespace services_test
