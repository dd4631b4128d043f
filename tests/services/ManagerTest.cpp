// The app manager: first instance kept, toasts, the ready flag and the play-time counter;
// and the services' connectivity test.

#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "services/Constants.h"
#include "services/Manager.h"
#include "services/ServicesTest.h"

namespace services_test {
namespace {

class ManagerTest : public ServicesTest {};

TEST_F(ManagerTest, ALaterManagerIsNeitherTheInstanceNorDestroyed) {
    auto& first = make<Manager>("First");
    auto& second = make<Manager>("Second");
    // This reference is taken before the frame runs, so it would read as empty afterwards if the
    // second manager removed itself as a duplicate.
    engine::Ref<Manager> later = &second;
    step();
    EXPECT_EQ(Manager::instance.get(), &first);
    EXPECT_TRUE(later);
    // No RemoteConfigControl runs here, so readiness is set by hand; without it the event below
    // would be dropped.
    first.analyticsIsReady = true;
    Manager::instance->LogAnalyticsEvent("opened");
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, "opened");
    EXPECT_TRUE(analytics->events()[0].params.empty());
    Manager::ShowMessage("Hello");
    ASSERT_EQ(toast->shown().size(), 1u);
    EXPECT_EQ(toast->shown()[0].text, "Hello");
    EXPECT_FLOAT_EQ(toast->shown()[0].duration, 2.0f);
    EXPECT_TRUE(log().contains("[toast] Hello"));
}

TEST_F(ManagerTest, AnalyticsBeforeReadinessSendsNothingAndKeepsNothing) {
    auto& manager = make<Manager>();
    manager.LogAnalyticsEvent("early");
    manager.analyticsIsReady = true;
    stepFrames(2);
    EXPECT_TRUE(analytics->events().empty());
}

TEST_F(ManagerTest, PlayTimeAddsWholeSecondsOfGameTimeToTheStoredTotal) {
    engine::PreferenceStore::current().setInt("time_play", 100);
    auto& manager = make<Manager>();
    // Five frames of 0.5 s make 2.5 s of game time. Only the 2 whole seconds count, so 100 becomes
    // 102, and startTimePlay moves to 2 so that the next save does not add them again.
    stepSeconds(2.5f, 0.5f);
    manager.SaveTimePlay();
    EXPECT_EQ(manager.timePlay, 102);
    EXPECT_EQ(engine::PreferenceStore::current().getInt("time_play"), 102);
    EXPECT_EQ(manager.startTimePlay, 2);
    EXPECT_TRUE(log().contains("TimePLay :102"));
    world().time().timeScale = 0;  // paused: game time stands still
    // stepSeconds measures unscaled time, so it still ends with the time scale at 0. Game time
    // stays at 2.5 s and the save adds nothing.
    stepSeconds(3.0f, 0.5f);
    manager.SaveTimePlay();
    EXPECT_EQ(manager.timePlay, 102);
}

TEST_F(ManagerTest, TheInternetIsAnyReachabilityTheDeviceReports) {
    using R = engine::NetworkReachability;
    // The fixture's reachability starts with no connection, so the check is false until set()
    // names a network.
    EXPECT_FALSE(Ixel::Constants::CheckInternet());
    for (R r : {R::ReachableViaCarrierDataNetwork, R::ReachableViaLocalAreaNetwork}) {
        reachability->set(r);
        EXPECT_TRUE(Ixel::Constants::CheckInternet());
    }
}

}  // namespace
}  // namespace services_test
