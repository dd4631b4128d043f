#include "services/ServicesTest.h"

#include "engine/core/Format.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/SaveStore.h"
#include "services/AdsManager.h"
#include "services/AppEventTrackerManager.h"
#include "services/RemoteConfigControl.h"
#include "services/tracker/TrackerManager.h"

namespace services_test {
namespace {

// Back to the state of a new process.
void resetStatics() {
    // Statics survive a world reset, so a value left by one test would leak into the next. A
    // mutable static added to these services needs its starting value here too.
    PerformanceTracker::TrackerManager::IsReady = false;
    Ixel::AdsManager::actionRewarded.reset();
    Ixel::AdsManager::rewardAdsPosition.reset();
    RemoteConfigControl::ID_Network_Bidding = RemoteConfigControl::DefaultNetworkBidding;
    RemoteConfigControl::exp_math_x = 0.02f;
    RemoteConfigControl::exp_math_y = 1.3f;
    RemoteConfigControl::IdsNetworkBidding.clear();
    Ixel::Pellora::AppEventTrackerManager::startLevel = 0;
    Ixel::Pellora::AppEventTrackerManager::useBooster = false;
    Ixel::Pellora::AppEventTrackerManager::isViewAds = false;
}

std::string text(const std::variant<std::string, double>& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return engine::toString(std::get<double>(value));
}

}  // namespace

void ServicesTest::SetUp() {
    WorldTest::SetUp();
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    resetStatics();
    ads = std::make_shared<engine::SimulatedAdNetwork>(adSettings);
    consent = std::make_shared<engine::SimulatedConsent>(consentSettings);
    remote = std::make_shared<engine::LocalRemoteConfig>();
    analytics = std::make_shared<engine::JsonLinesAnalytics>();
    attribution = std::make_shared<engine::JsonLinesAttribution>("apptoken", false);
    review = std::make_shared<engine::SimulatedReview>();
    toast = std::make_shared<engine::RecordingToast>();
    reachability = std::make_shared<engine::FixedReachability>();
    // The list is positional, so its order must follow the members of the services struct. The
    // fixture keeps the same shared pointers, which lets a test inspect what the services
    // received.
    engine::PlatformServices::install({ads, consent, remote, analytics, attribution, review, toast, reachability,
                                       std::make_shared<engine::DeviceInfo>("device-1", "1.2.3")});
}

void ServicesTest::TearDown() {
    // The world goes first, while the services are still installed, so components being shut down
    // can still reach them.
    WorldTest::TearDown();
    engine::PlatformServices::reset();
    ads.reset();
    consent.reset();
    resetStatics();
}

void ServicesTest::frame(float realDelta) {
    step(realDelta);
    ads->flush();
    consent->flush();
}

void ServicesTest::frames(int count, float realDelta) {
    for (int i = 0; i < count; ++i) frame(realDelta);
}

void ServicesTest::run(float seconds, float realDelta) {
    // The small tolerance absorbs rounding: if ten steps of 0.1 add up to just under 1, no
    // eleventh frame runs. Unscaled time lets the loop end even when the game is paused, but
    // realDelta must be above zero.
    const double end = world().time().unscaledTime + seconds - 1e-6;
    while (world().time().unscaledTime < end) frame(realDelta);
}

std::vector<Texts> ServicesTest::events(const std::string& name) const {
    std::vector<Texts> out;
    for (const auto& line : analytics->events()) {
        if (line.type != "event" || line.name != name) continue;
        Texts params;
        for (const auto& p : line.params) params.emplace_back(p.name, text(p.value));
        out.push_back(std::move(params));
    }
    return out;
}

std::vector<Texts> ServicesTest::attributionEvents() const {
    std::vector<Texts> out;
    for (const auto& line : attribution->lines()) {
        if (line["type"] != "event") continue;
        Texts partner;
        for (const auto& pair : line["partner"]) partner.emplace_back(pair[0], pair[1]);
        out.push_back(std::move(partner));
    }
    return out;
}

}  // namespace services_test
