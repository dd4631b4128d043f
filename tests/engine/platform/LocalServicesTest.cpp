// The local stand-ins as a desktop run installs them: their configuration file, the files
// they keep in the data folder, and what they do by default.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/DataError.h"
#include "engine/data/JsonCodec.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/JsonLinesAttribution.h"
#include "engine/platform/LocalServices.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, an in-memory save store and, afterwards, platform services
// put back to their reset state. A test writes the configuration file, builds LocalServices on the
// folder, uses the services through PlatformServices and then reads back what was left on disk.
class LocalServicesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        // The process id keeps test processes that run side by side out of each other's folder.
        // Tests in one process share the name, which is why the folder is emptied before it is
        // created.
        folder = fs::temp_directory_path() / ("trovek-services-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The services were built on the folder, so they are reset before it is deleted at the
        // end.
        engine::PlatformServices::reset();
        WorldTest::TearDown();
        fs::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // LocalServices is built. Opening it truncates, so a second call replaces the earlier
    // configuration.
    void configure(const std::string& text) { std::ofstream(folder / engine::LocalServices::FileName) << text; }
    // Parses each line as a JSON document of its own. A missing file gives an empty vector, so
    // callers check the size before they index.
    std::vector<engine::Json> lines(const char* file) const {
        std::ifstream in(folder / file);
        std::vector<engine::Json> out;
        for (std::string line; std::getline(in, line);) out.push_back(engine::parseJson(line));
        return out;
    }
    fs::path folder;
};

TEST_F(LocalServicesTest, WithoutAFileNothingHappensThatWouldNeedTheOutsideWorld) {
    // Counts both asynchronous answers, so it reads 0 after the fetch call, 1 after the next step
    // and 2 once the review request has been answered as well.
    int completions = 0;
    {
        // The inner scope ends the services' life before their files are read below.
        engine::LocalServices services(folder);
        EXPECT_FALSE(engine::PlatformServices::consent()->canRequestAds());
        EXPECT_EQ(engine::PlatformServices::reachability()->reachability(), engine::NetworkReachability::NotReachable);
        auto remote = engine::PlatformServices::remoteConfig();
        remote->fetch(engine::TimeSpan::zero(), [&](engine::FetchTaskStatus status) {
            ++completions;
            EXPECT_EQ(status, engine::FetchTaskStatus::Faulted);
        });
        EXPECT_EQ(completions, 0);  // never inside the call
        step();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(remote->info().lastFetchFailureReason, engine::FetchFailureReason::Error);
        auto manager = engine::PlatformServices::review()->createManager();
        manager->requestReviewFlow([&](engine::ReviewErrorCode code, engine::ReviewInfo) {
            ++completions;
            EXPECT_EQ(code, engine::ReviewErrorCode::PlayStoreNotFound);
        });
        step();
        EXPECT_EQ(completions, 2);

        engine::PlatformServices::analytics()->logEvent("level_track", {{"step", std::string("0")}, {"value", 0.5}});
        engine::PlatformServices::analytics()->logEvent("bare", {});
        engine::PlatformServices::attribution()->trackEvent("abcdef", {{"action_name", "_ads_reward"}});
    }
    // The device keeps its identifier between runs.
    const std::string id = engine::DeviceInfo::inFolder(folder).uniqueIdentifier();
    // Both calls build a fresh DeviceInfo, so equal identifiers mean the value was kept in the
    // folder and not made anew.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::DeviceInfo::inFolder(folder).uniqueIdentifier(), id);

    const auto analytics = lines(engine::JsonLinesAnalytics::FileName);
    ASSERT_EQ(analytics.size(), 2u);
    // Comparing the whole line pins the order of the members and the form of params: an array of
    // name and value pairs, with "0" still a text and 0.5 still a number.
    EXPECT_EQ(engine::writeJson(analytics[0]),
              R"({"seq":1,"time":"2024-01-01T12:00:00","type":"event","name":"level_track","params":[["step","0"],["value",0.5]]})");
    EXPECT_EQ(engine::writeJson(analytics[1]["params"]), "[]");
    const auto attribution = lines(engine::JsonLinesAttribution::FileName);
    // One trackEvent gives two lines, because a header with the token and environment comes before
    // the first event.
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(engine::writeJson(attribution[0]), R"({"type":"header","appToken":"local-app-token","environment":"production"})");
    EXPECT_EQ(engine::writeJson(attribution[1]),
              R"({"type":"event","token":"abcdef","partner":[["action_name","_ads_reward"]]})");
}

TEST_F(LocalServicesTest, TheFileConfiguresEveryStandIn) {
    configure(R"({
        "consent": {"canRequestAds": true},
        "remoteConfig": {"server": {"fullads_enable": 2, "game_version": "3.1"}},
        "attribution": {"appToken": "tok123"},
        "reachability": "ReachableViaLocalAreaNetwork"
    })");
    // Must be set before the services are built, since the environment ends up in the header line.
    // Without it the header says production, as in the test above.
    engine::PreferenceStore::current().setInt(engine::IAttributionService::SandboxPreferenceKey, 1);
    {
        engine::LocalServices services(folder);
        EXPECT_TRUE(engine::PlatformServices::consent()->canRequestAds());
        EXPECT_EQ(engine::PlatformServices::attribution()->appToken(), "tok123");
        EXPECT_EQ(engine::PlatformServices::reachability()->reachability(),
                  engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto remote = engine::PlatformServices::remoteConfig();
        remote->fetch(engine::TimeSpan::zero(), [](engine::FetchTaskStatus) {});
        step();
        remote->activate();
        // Activation, like the fetch, completes in a later step and not inside the call. Hence the
        // sequence fetch, step, activate, step before the server's 2 can be read.
        EXPECT_EQ(remote->getValue("fullads_enable").source(), engine::ValueSource::Static);  // not yet active
        step();
        EXPECT_EQ(remote->getValue("fullads_enable").longValue(), 2);
    }
    EXPECT_EQ(lines(engine::JsonLinesAttribution::FileName)[0]["environment"], "sandbox");
    // What was activated is active in the next launch, before any fetch.
    configure("{}");
    // The configuration is now an empty object with no server values, so "3.1" can only come from
    // what the first run kept.
    engine::LocalServices next(folder);
    EXPECT_EQ(engine::PlatformServices::remoteConfig()->getValue("game_version").stringValue(), "3.1");
}

TEST_F(LocalServicesTest, AnUnavailableServiceWritesNoAnalytics) {
    configure(R"({"remoteConfig": {"dependencies": "UnavailableOutOfDate"}})");
    engine::LocalServices services(folder);
    // The counters belong to the concrete class and not to the interface, hence the cast. The
    // assertion ends the test before a null pointer could be used.
    auto analytics = std::dynamic_pointer_cast<engine::JsonLinesAnalytics>(engine::PlatformServices::analytics());
    ASSERT_TRUE(analytics);
    analytics->logEvent("level_track", {});
    analytics->setUserId("someone");
    // logEvent and setUserId each count as one dropped call, and the file is not even created.
    EXPECT_EQ(analytics->droppedCalls(), 2u);
    EXPECT_TRUE(analytics->events().empty());
    EXPECT_FALSE(fs::exists(folder / engine::JsonLinesAnalytics::FileName));
}

TEST_F(LocalServicesTest, ABadFileNamesTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is a part of the expected error text: the path to the faulty member, then the
    // complaint. A fault at the root, as in [1, 2], has no path, and for the cut-off text only the
    // file's name is looked for.
    const Case cases[] = {
        {R"({"ads": {"initDelay": "soon"}})", "/ads/initDelay: expected a number"},
        {R"({"ads": {"show": {"outcome": "skipped"}}})", "/ads/show/outcome: expected \"displayFailed\""},
        {R"({"consent": {"canRequestAd": true}})", "/consent/canRequestAd: unknown member \"canRequestAd\""},
        {R"({"review": {"request": "Nope"}})", "/review/request: expected one of NoError, ErrorRequestingFlow"},
        {R"({"remoteConfig": {"server": {"k": [1]}}})", "/remoteConfig/server/k: expected a number, a text or null"},
        {R"({"reachability": true})", "/reachability: expected one of NotReachable"},
        {R"([1, 2])", "expected an object"},
        {R"({"ads": )", "services.json"},
    };
    // Every round overwrites the file and expects the constructor to throw. Reaching ADD_FAILURE
    // means the text was accepted, and an exception of another type leaves the loop and fails the
    // test.
    for (const auto& c : cases) {
        configure(c.text);
        try {
            engine::LocalServices services(folder);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find((folder / engine::LocalServices::FileName).string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST_F(LocalServicesTest, DamagedKeptValuesAreReportedAndIgnored) {
    // The text stops after the colon, so it cannot be parsed. Unlike a bad configuration file this
    // does not throw: the constructor logs it and goes on, and the key reads as if nothing had
    // been kept.
    std::ofstream(folder / engine::LocalServices::ActiveConfigFileName) << "{\"fullads_enable\": ";
    engine::LocalServices services(folder);
    EXPECT_TRUE(log().containsSubstring("remote configuration: the kept values are ignored"));
    EXPECT_TRUE(log().containsSubstring(engine::LocalServices::ActiveConfigFileName));
    EXPECT_EQ(engine::PlatformServices::remoteConfig()->getValue("fullads_enable").source(), engine::ValueSource::Static);
}

}  // namespace
