// The rewarded-video facade on the simulated ad network: loads and retries, a full view,
// no ad, paid impressions, and the faults mended around the success action and the audio.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/storage/PreferenceStore.h"
#include "services/ADSManagerAPI.h"
#include "services/AdsManager.h"
#include "services/MainThreadOnUpdateCallback.h"
#include "services/RemoteConfigControl.h"
#include "services/ServicesTest.h"
#include "services/tracker/TrackerManager.h"

namespace services_test {
namespace {

using Ixel::AdsManager;
using Trovek::ADSManagerAPI;

// Drives rewarded video from request to payout against a scripted ad network and checks what
// reaches the log, analytics, attribution, preferences and sound. Tests queue load and show
// outcomes first, call the facade or the manager, then step frames. Network callbacks arrive on
// another thread and reach the manager through the main-thread queue, so results are asserted only
// after frames have run. Scripts are consumed in order, and a reload at display takes one too, so
// a test must queue its outcomes in the order the manager will ask for them.
engine::AdFill fill(std::string network = "LocalNetwork", std::string networkUnit = "local-unit-1") {
    engine::AdFill f;
    f.networkName = std::move(network);
    f.networkPlacement = std::move(networkUnit);
    f.revenue = 0.25;
    f.latency = 0;
    return f;
}

// The two messages differ on purpose: one ends up as network_error_info and the other as
// mediation_error_info, so a test notices if they are swapped.
engine::AdNoFill noFill() {
    engine::AdNoFill none;
    none.latency = 0;
    none.message = "no fill here";
    none.mediatedMessage = "mediated says no";
    return none;
}

// By default the reward callback precedes the hidden one; passing false turns that order round.
// The view lasts 3 s, so a test has to run longer than that, plus the 0.3 s hand-over, before it
// can expect a reward.
engine::AdWatched watched(bool rewardBeforeHidden = true, bool clicked = false) {
    engine::AdWatched w;
    w.after = 3;
    w.rewardBeforeHidden = rewardBeforeHidden;
    w.clicked = clicked;
    return w;
}

// Shared fixture for the rewarded-ad tests. The manager pointer does not own anything, and the
// helpers read what the fakes recorded instead of asking the manager.
class AdsManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Opens the analytics gate by the flag alone; without it the ad events asserted below
        // would be dropped.
        PerformanceTracker::TrackerManager::IsReady = true;
        // The queue is fetched on the main thread before any network callback can post to it.
        MainThreadOnUpdateCallback::Instance();
        manager = AdsManager::Instance().get();
    }

    // Starts the SDK; its first load is requested 1 s after it reports ready.
    void start() {
        manager->InitAdSdk();
        // Two seconds cover the 1 s wait before the first load and leave time for its answer to
        // come through the queue.
        run(2.0f);
    }

    // The "ad_track" events of one step.
    std::vector<Texts> adTrack(const std::string& action) const {
        // Finds the action by key, not by index, because action_name stands at different
        // positions: first in "_show", second in "_load_fail".
        std::vector<Texts> out;
        for (auto& e : events("ad_track"))
            for (auto& [k, v] : e)
                if (k == "action_name" && v == action) out.push_back(e);
        return out;
    }

    // The value of one parameter, or "(none)".
    static std::string get(const Texts& e, const std::string& name) {
        // The "(none)" result keeps a missing parameter apart from one that was sent empty.
        for (auto& [k, v] : e)
            if (k == name) return v;
        return "(none)";
    }

    // Counts load requests, answered or not, so it can run ahead of the "_load" and "_load_fail"
    // events.
    size_t loads() const { return ads->journal().count("loadRewardedAd"); }

    AdsManager* manager = nullptr;
    int rewards = 0;
};

TEST_F(AdsManagerTest, FailedLoadsRetryAfter2To64SecondsAndALoadResetsTheDelay) {
    // Seven failures and then a fill make eight loads; the ninth outcome is kept for the manual
    // load further down.
    for (int i = 0; i < 7; ++i) ads->scriptLoad(noFill());
    ads->scriptLoad(fill());
    ads->scriptLoad(noFill());
    manager->InitAdSdk();
    std::vector<double> at;
    // Records the time of each load as the journal count rises. The seven waits add up to 190 s,
    // so the 400 s limit only stops a run in which the retries have ceased.
    while (loads() < 8) {
        const size_t before = loads();
        frame(0.25f);
        if (loads() > before) at.push_back(world().time().unscaledTime);
        ASSERT_LT(world().time().unscaledTime, 400.0);
    }
    // The wait doubles with each failure and stops growing at 64 s: attempt 1 gives 2, attempt 6
    // gives 64, attempt 7 gives 64 again. The 0.6 s tolerance allows for 0.25 s frames and the
    // trip through the queue.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(at[i + 1] - at[i], expected[i], 0.6) << "retry " << i + 1;
    frames(2);
    EXPECT_TRUE(AdsManager::IsRewardedAdsReady());
    EXPECT_EQ(manager->rewardedRetryAttempt, 0);
    EXPECT_TRUE(log().contains("Rewarded ad failed to load with error code: NO_FILL"));

    // A success in between: the next failure waits 2 s again.
    const double from = world().time().unscaledTime;
    // This load takes the queued failure. The attempt count goes from 0 to 1, not to 8, so the
    // next wait is 2 s.
    manager->LoadRewardedAd();
    frames(2);
    EXPECT_EQ(manager->rewardedRetryAttempt, 1);
    while (loads() < 10) frame(0.25f);
    EXPECT_NEAR(world().time().unscaledTime - from, 2.0, 0.6);

    // Ten requests, but only nine answers: one fill and 7 + 1 failures. The loop above stops as
    // soon as the tenth is requested, before its result is handled.
    EXPECT_EQ(adTrack("_request").size(), 10u);
    EXPECT_EQ(adTrack("_load").size(), 1u);
    const auto failed = adTrack("_load_fail");
    ASSERT_EQ(failed.size(), 8u);
    EXPECT_EQ(failed[0], (Texts{{"network_error_info", "no fill here"},
                                {"action_name", "_load_fail"},
                                {"status_internet", "0"},
                                {"ad_platform", "LocalMediation"},
                                {"mediation_error_info", "mediated says no"},
                                {"ad_format", "reward_ads"}}));
    // Load failures tell attribution "_yes" whatever the network.
    EXPECT_EQ(attributionEvents()[0], (Texts{{"action_name", "_ads_reward"},
                                             {"status_result", "_fail"},
                                             {"status_internet", "_yes"},
                                             {"status_Ad_position", ""}}));
}

TEST_F(AdsManagerTest, AWatchedAdRewardsOnceOnTheMainThread03SecondsOfGameTimeAfterTheReward) {
    ads->scriptLoad(fill("Bidder", "bid-7"));
    start();
    ASSERT_TRUE(AdsManager::IsRewardedAdsReady());
    // The click is scripted as well, so that the "_click" event can be checked for the placement
    // of the request.
    ads->scriptShow(watched(true, true));
    std::thread::id ranOn;
    double rewardedAt = -1;
    ADSManagerAPI::ShowRewardVideo(
        [&] {
            ++rewards;
            ranOn = std::this_thread::get_id();
            rewardedAt = world().time().time;
        },
        "Shop");
    EXPECT_FALSE(AdsManager::IsRewardedAdsReady());  // the show used it up
    frame(0.05f);
    frame(0.05f);
    // Two short frames are enough for the display callback to pass through the queue and mute the
    // game.
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    double rewardCallbackAt = -1;
    // At 0.05 s a frame, 200 frames give the view 10 s at most, so a lost reward fails the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 200 && rewards == 0; ++i) {
        frame(0.05f);
        // The log line marks the frame in which the reward callback was handled; the action must
        // follow 0.3 s of game time later. The tolerance is one 0.05 s frame plus a little for
        // rounding.
        if (rewardCallbackAt < 0 && log().contains("Rewarded ad received reward - end pause game"))
            rewardCallbackAt = world().time().time;
    }
    ASSERT_EQ(rewards, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_NEAR(rewardedAt - rewardCallbackAt, 0.3, 0.051);
    // Two more seconds would expose a second run of the action, for instance one set off by the
    // hidden callback.
    run(2.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);

    // Every callback came from the network's own thread and went through the queue.
    for (const auto& e : ads->journal().starting("callback "))
        EXPECT_EQ(e.thread, ads->callbackThread()) << e.text;
    EXPECT_NE(ads->callbackThread(), std::this_thread::get_id());

    const auto shown = adTrack("_show");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (Texts{{"action_name", "_show"},
                               {"placement", "Shop"},
                               {"ad_source", "Bidder"},
                               {"status_internet", "0"},
                               {"ad_platform", "LocalMediation"},
                               {"ad_format", "reward_ads"},
                               {"ad_unit_name", AdsManager::RewardedAdUnitId}}));
    EXPECT_EQ(get(adTrack("_click").at(0), "placement"), "Shop");
    const Texts succeeded = {{"action_name", "_ads_reward"}, {"status_result", "_succeed"}, {"status_Ad_position", "Shop"}};
    std::vector<Texts> outcomes;  // the reloads' failures aside
    for (const auto& e : attributionEvents())
        if (e[1].second == "_succeed") outcomes.push_back(e);
    EXPECT_EQ(outcomes, (std::vector<Texts>{succeeded, succeeded}));  // twice per view, as designed
    EXPECT_EQ(engine::PreferenceStore::current().getInt(AdsManager::RewardAdsCountKey), 1);

    const auto paid = events("paid_ad_impression");
    ASSERT_EQ(paid.size(), 1u);
    // Analytics gets the platform and currency in lower case, while attribution is sent "USD", as
    // the bidding test checks.
    EXPECT_EQ(paid[0], (Texts{{"ad_platform", "localmediation"},
                              {"ad_unit", AdsManager::RewardedAdUnitId},
                              {"ad_format", "REWARDED"},
                              {"ad_network", "Bidder"},
                              {"currency", "usd"},
                              {"value", "0.25"},
                              {"placement", ""}}));
    // The text form above cannot tell a number from a string, so the raw parameter is checked as
    // well. Index 5 is "value" in the order just asserted.
    for (const auto& line : analytics->events()) {
        if (line.name != "paid_ad_impression") continue;
        EXPECT_TRUE(std::holds_alternative<double>(line.params[5].value));
    }
    EXPECT_EQ(events("ad_impression").size(), 1u);  // not of the bidding family
    // The next ad is loaded while this one plays, and again after it.
    EXPECT_GE(loads(), 2u);
}

TEST_F(AdsManagerTest, WithNoAdReadyThePlayerIsToldAndNothingRuns) {
    start();  // nothing fills by default
    // With no placement given, ad_track leaves the parameter out altogether, while attribution
    // still sends status_Ad_position as an empty string.
    ADSManagerAPI::ShowRewardVideo([&] { ++rewards; }, std::nullopt);
    ASSERT_EQ(toast->shown().size(), 1u);
    EXPECT_EQ(toast->shown()[0].text, "Failed to load Reward Ad!");
    const auto failed = adTrack("_show_fail");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], (Texts{{"network_error_info", "ad_not_ready"},
                                {"action_name", "_show_fail"},
                                {"status_internet", "0"},
                                {"ad_platform", "LocalMediation"},
                                {"ad_format", "reward_ads"}}));
    // The failed first load has already reported to attribution, so the refused show is the last
    // entry, not the only one.
    const auto sent = attributionEvents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (Texts{{"action_name", "_ads_reward"},
                                  {"status_result", "_fail"},
                                  {"status_internet", "_no"},
                                  {"status_Ad_position", ""}}));
    run(1.0f);
    EXPECT_EQ(rewards, 0);
    // Show failures report the real connection: going online turns "_no" into "_yes" and "0" into
    // "1". Load failures say "_yes" even when offline.
    reachability->set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ADSManagerAPI::ShowRewardVideo(nullptr, "Revive");
    EXPECT_EQ(attributionEvents().back()[2].second, "_yes");
    EXPECT_EQ(get(adTrack("_show_fail").back(), "status_internet"), "1");
}

// InitAdSdk is not called here, so even a direct LoadRewardedAd must not reach the network. The
// player still gets the toast.
TEST_F(AdsManagerTest, AnAdServiceThatNeverStartedLoadsNothing) {
    run(5.0f);
    ADSManagerAPI::ShowRewardVideo([&] { ++rewards; }, "Shop");
    manager->LoadRewardedAd();
    run(3.0f);
    EXPECT_EQ(loads(), 0u);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(toast->shown().size(), 1u);
}

TEST_F(AdsManagerTest, BiddingImpressionsReachAdImpressionOnlyForListedUnits) {
    // The list is one string split at "|"; it has to be assigned before the parse call that turns
    // it into the units looked up later.
    RemoteConfigControl::ID_Network_Bidding = "unit-a|unit-b";
    RemoteConfigControl::ParseIdNetworkBidding();
    struct Case {
        const char* network;
        const char* unit;
        bool adImpression;
    };
    // Names beginning with "Lumen" pass only when their unit is listed: unit-b is, unit-x and the
    // empty unit are not. "Other" is outside that family, so its unlisted unit-x goes through.
    const Case cases[] = {
        {"Lumen", "unit-x", false},
        {"Lumen Ad Manager", "unit-b", true},
        {"Lumen Native", "", false},
        {"Other", "unit-x", true},
    };
    float total = 0;
    for (const auto& c : cases) {
        // Events pile up over the cases, so each case looks at the growth: 1 when ad_impression
        // was sent, 0 when it was held back.
        const size_t before = events("ad_impression").size();
        engine::AdInfo info;
        info.networkName = c.network;
        info.networkPlacement = c.unit;
        info.revenue = 0.125;
        manager->ImpressionSuccessEvent(info);
        // 0.125 has an exact binary form, so four impressions add up to 0.5 without drift. The
        // stored total includes the impressions kept out of ad_impression too.
        total += 0.125f;
        EXPECT_EQ(events("ad_impression").size() - before, c.adImpression ? 1u : 0u) << c.network << " " << c.unit;
    }
    EXPECT_EQ(events("paid_ad_impression").size(), 4u);
    EXPECT_FLOAT_EQ(engine::PreferenceStore::current().getFloat(AdsManager::TotalRevenueKey), total);
    size_t revenues = 0;
    for (const auto& line : attribution->lines()) {
        if (line["type"] != "ad_revenue") continue;
        ++revenues;
        EXPECT_EQ(line["currency"], "USD");
        EXPECT_EQ(line["source"], AdsManager::RevenueSource);
    }
    EXPECT_EQ(revenues, 4u);
}

TEST_F(AdsManagerTest, ASecondRequestWhileAnAdShowsIsRefusedAndTheFirstKeepsItsReward) {
    ads->scriptLoad(fill());
    // Without this second fill the later request could be turned down for want of an ad, and the
    // check for a view in progress would go untested.
    ads->scriptLoad(fill());  // the reload at display
    start();
    ads->scriptShow(watched());
    int second = 0;
    ADSManagerAPI::ShowRewardVideo([&] { ++rewards; }, "Revive");
    frames(15);  // displayed; the next ad loads and is ready while the first plays
    ASSERT_TRUE(AdsManager::IsRewardedAdsReady());
    ADSManagerAPI::ShowRewardVideo([&] { ++second; }, "Shop");
    EXPECT_TRUE(log().contains("Rewarded ad request refused: another rewarded ad is showing"));
    run(5.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(ads->journal().count("showRewardedAd"), 1u);
    EXPECT_EQ(get(adTrack("_show").at(0), "placement"), "Revive");
    // The refused request must not overwrite the placement of the running view, or this would read
    // "Shop".
    EXPECT_EQ(attributionEvents().back().back().second, "Revive");
}

TEST_F(AdsManagerTest, HiddenBeforeTheRewardStillRewardsOnce) {
    ads->scriptLoad(fill());
    start();
    ads->scriptShow(watched(false));
    ADSManagerAPI::ShowRewardVideo([&] { ++rewards; }, "Shop");
    run(5.0f);
    EXPECT_EQ(rewards, 1);
    // Load callbacks are left out because reloads fall in between the callbacks of the view at
    // times this test does not fix.
    std::vector<std::string> order;
    for (const auto& c : ads->journal().starting("callback "))
        if (c.text.find("load") == std::string::npos) order.push_back(c.text);
    EXPECT_EQ(order, (std::vector<std::string>{"callback displayed", "callback hidden", "callback receivedReward",
                                               "callback revenuePaid"}));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

// A null action must not cut the reporting short: the show and both success events go out as for
// any other view, and no action is left stored.
TEST_F(AdsManagerTest, ARequestWithNothingToRunStillShowsAndReports) {
    ads->scriptLoad(fill());
    start();
    ads->scriptShow(watched());
    ADSManagerAPI::ShowRewardVideo(nullptr, "FastMode");
    run(5.0f);
    EXPECT_EQ(adTrack("_show").size(), 1u);
    size_t succeeded = 0;
    for (const auto& e : attributionEvents()) succeeded += e[1].second == "_succeed";
    EXPECT_EQ(succeeded, 2u);
    EXPECT_FALSE(AdsManager::actionRewarded.has_value());
}

TEST_F(AdsManagerTest, AnActionMayAskForTheNextVideoAndOneThatThrowsStillRestoresTheSound) {
    // One fill is for the first view; the others cover the reloads, so that the chained request
    // finds an ad ready.
    for (int i = 0; i < 3; ++i) ads->scriptLoad(fill());
    start();
    ads->scriptShow(watched());
    ads->scriptShow(watched());
    ADSManagerAPI::ShowRewardVideo(
        [&] {
            ++rewards;
            // The request is made from inside the success action, so the first view must already
            // count as finished by then, or it would be refused as a second one. The inner action
            // throws to show that the failure is caught and logged and that the sound still comes
            // back.
            ADSManagerAPI::ShowRewardVideo([] { throw std::runtime_error("grant failed"); }, "Shop");
        },
        "Reroll");
    run(10.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->journal().count("showRewardedAd"), 2u);  // the chained request went through
    EXPECT_TRUE(log().contains("the rewarded ad's success action failed: grant failed"));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(manager->ViewInProgress());
}

TEST_F(AdsManagerTest, AnAdClosedEarlyOrFailingToDisplayRunsNoAction) {
    for (int i = 0; i < 4; ++i) ads->scriptLoad(fill());
    start();
    ads->scriptShow(engine::AdClosedEarly{2.0});
    ADSManagerAPI::ShowRewardVideo([&] { ++rewards; }, "Shop");
    run(4.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(manager->ViewInProgress());
    // The next request must get past the readiness check, otherwise the scripted display failure
    // would never be reached.
    ASSERT_TRUE(AdsManager::IsRewardedAdsReady());
    ads->scriptShow(engine::AdDisplayFailed{"surface lost"});
    int second = 0;
    ADSManagerAPI::ShowRewardVideo([&] { ++second; }, "DailyShop");
    run(3.0f);
    EXPECT_EQ(second, 0);
    // Entry 0 belongs to the failed display, which shows that the ad closed early reported no
    // "_show_fail".
    EXPECT_EQ(get(adTrack("_show_fail").at(0), "network_error_info"), "surface lost");
    EXPECT_EQ(get(adTrack("_show_fail").at(0), "placement"), "DailyShop");
    // Each display counts, rewarded or not; the failed one did not display.
    EXPECT_EQ(engine::PreferenceStore::current().getInt(AdsManager::RewardAdsCountKey), 1);
    // The stale action stays until the next request that finds an ad replaces it.
    ASSERT_TRUE(AdsManager::actionRewarded.has_value());
    ads->scriptShow(watched());
    // Adding 10 tells the actions apart: 10 means only this one ran, while 11 would mean the
    // action of the closed ad ran as well.
    ADSManagerAPI::ShowRewardVideo([&] { rewards += 10; }, "Shop");
    run(5.0f);
    EXPECT_EQ(rewards, 10);
    EXPECT_EQ(second, 0);
}

TEST_F(AdsManagerTest, AnActionWhoseOwnerIsGoneIsDroppedAndAPausedGameWaits) {
    ads->scriptLoad(fill());
    ads->scriptLoad(fill());
    start();
    auto& screen = engine::SceneObject::create("Shop screen");
    ads->scriptShow(watched());
    // The third argument ties the action to its screen; once that object is destroyed the action
    // must not run, since what it captured may be gone too.
    ADSManagerAPI::ShowRewardVideo([&] { ++rewards; }, "Shop", screen);
    world().time().timeScale = 0;  // game time stands: the hand-over waits
    // The ad itself plays on while game time is stopped. Only the 0.3 s hand-over is held up,
    // which leaves room to destroy the screen before it ends.
    run(5.0f);
    EXPECT_EQ(rewards, 0);
    engine::Object::destroy(&screen);
    world().time().timeScale = 1;
    run(1.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log().contains("Rewarded ad reward dropped: the screen that asked for it is gone"));
    // The hand-over ended, so the next request goes through.
    ads->scriptShow(watched());
    ADSManagerAPI::ShowRewardVideo([&] { ++rewards; }, "Shop");
    run(5.0f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, ALoadFailureWhileAnAdIsOnScreenKeepsTheSoundOff) {
    ads->scriptLoad(fill());
    ads->scriptLoad(noFill());  // the reload at display fails while the ad plays
    start();
    engine::AdWatched longAd = watched();
    // At 10 s the ad is still playing when the sound is checked after 4 s; the further 8 s take it
    // past its end and the hand-over.
    longAd.after = 10;
    ads->scriptShow(longAd);
    ADSManagerAPI::ShowRewardVideo([&] { ++rewards; }, "Shop");
    run(4.0f);
    // At least one, because the retry due 2 s after the failure finds nothing scripted and may
    // fail within the same stretch.
    EXPECT_GE(adTrack("_load_fail").size(), 1u);
    EXPECT_TRUE(manager->AdOnScreen());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    run(8.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

}  // namespace
}  // namespace services_test
