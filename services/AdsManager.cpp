/*
 * Takes a rewarded ad from loading to the hand-over of its reward. Request stores the success
 * action and shows the ad; the SDK's rewarded callbacks go through post() to the On... handlers,
 * which move the state on, and OnReceivedReward starts the delayed hand-over in WaitRewarded.
 * viewInProgress_ and handOversPending_ together decide whether a new request is accepted, and
 * adOnScreen_ decides whether sound may return. InitAdSdk has to come first, since LoadRewardedAd
 * does nothing before the SDK is initialised. After that, load failures, displays, failed displays
 * and closings each schedule another load.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/PreferenceStore.h"
#include "framework/Yielder.h"
#include "services/Constants.h"
#include "services/MainThreadOnUpdateCallback.h"
#include "services/Manager.h"
#include "services/RemoteConfigControl.h"
#include "services/tracker/Feature_AD_TRACK.h"
#include "services/tracker/TrackerManager.h"

namespace Ixel {
namespace {

using AdTrack = PerformanceTracker::Feature_AD_TRACK;
using engine::Log;

// Read when an event is sent, not when the ad was requested; a request without a placement reports
// an empty string.
std::string currentPlacement() { return AdsManager::rewardAdsPosition.value_or(""); }

// Callers fill this by position, and five of the fields are strings: reordering them would still
// compile but send values under the wrong names.
struct AdTrackStep {
    AdTrack::ACTION_NAME action;
    std::string placement;
    std::string source;
    std::string unit;
    std::string mediationError;
    std::string networkError;
};

void sendAdTrack(const AdTrackStep& step) {
    AdTrack record;
    record.network_error_info = step.networkError;
    record.action_name = step.action;
    record.placement = step.placement;
    record.ad_source = step.source;
    record.status_internet = Constants::CheckInternet() ? "1" : "0";
    record.ad_platform = AdsManager::MediationPlatform;
    record.mediation_error_info = step.mediationError;
    record.ad_format = "reward_ads";
    record.ad_unit_name = step.unit;
    PerformanceTracker::TrackerManager::LogEvent(record);
}

// One ad outcome for attribution; "status_internet" only when given.
void sendAttribution(const char* result, const char* internet) {
    std::vector<std::pair<std::string, std::string>> partner = {{"action_name", "_ads_reward"},
                                                                 {"status_result", result}};
    if (internet) partner.emplace_back("status_internet", internet);
    partner.emplace_back("status_Ad_position", currentPlacement());
    engine::PlatformServices::attribution()->trackEvent(AdsManager::AdEventsToken, partner);
}

// The work of a callback, on the main thread, for the instance alive by then.
void post(std::function<void(AdsManager&)> work) {
    MainThreadOnUpdateCallback::ExecuteInUpdate([w = std::move(work)] {
        // With no instance left when the queue runs, the work is dropped silently.
        if (AdsManager* m = AdsManager::InstanceRaw().get()) w(*m);
    });
}

// An unset variable and one set to nothing are treated alike: a warning is logged and InitAdSdk
// carries on with an empty key.
std::string sdkKey() {
    const char* key = std::getenv(AdsManager::SdkKeyVariable);
    if (key && *key) return key;
    Log::warning(std::string("the ad SDK key is not set (") + AdsManager::SdkKeyVariable + ")");
    return {};
}

}  // namespace

// ---------------------------------------------------------------- requests

void AdsManager::ShowRewardVideo(std::function<void()> onSuccess, std::optional<std::string> placement) {
    Request({std::move(onSuccess), {}, false}, std::move(placement));
}

void AdsManager::ShowRewardVideo(std::function<void()> onSuccess, std::optional<std::string> placement,
                                 const engine::Object& owner) {
    // The flag is needed beside the reference: an empty reference alone could not tell a request
    // made without an owner from one whose owner has died. The const_cast only serves the
    // reference's type.
    Request({std::move(onSuccess), engine::Ref<engine::Object>(const_cast<engine::Object*>(&owner)), true},
            std::move(placement));
}

void AdsManager::Request(SuccessAction action, std::optional<std::string> placement) {
    // Both tests are needed. If the ad is hidden 0.1 s after its reward, viewInProgress_ is
    // already false, but the hand-over still has 0.2 s to wait; a request accepted then would
    // replace the action that is about to run.
    if (viewInProgress_ || handOversPending_ > 0) {
        Log::info("Rewarded ad request refused: another rewarded ad is showing");
        return;
    }
    // Set after the refusal, so a refused request leaves the running view's placement alone, and
    // before the readiness check, so the failure events below carry the new one.
    rewardAdsPosition = std::move(placement);
    auto sdk = engine::PlatformServices::adMediation();
    if (sdk->isRewardedAdReady(RewardedAdUnitId)) {
        // Action and flag are in place before the SDK is asked to show, so whatever it reports
        // finds them.
        actionRewarded = std::move(action);
        viewInProgress_ = true;
        sdk->showRewardedAd(RewardedAdUnitId);
        return;
    }
    // Nothing has been stored on this path: the action is discarded unrun when the call returns,
    // and viewInProgress_ stays false, so the player can ask again at once.
    Manager::ShowMessage(NoAdMessage);
    sendAdTrack({AdTrack::ACTION_NAME::_show_fail, currentPlacement(), "", "", "", "ad_not_ready"});
    sendAttribution("_fail", Constants::CheckInternet() ? "_yes" : "_no");
}

bool AdsManager::IsRewardedAdsReady() {
    return engine::PlatformServices::adMediation()->isRewardedAdReady(RewardedAdUnitId);
}

// ---------------------------------------------------------------- start

void AdsManager::onCreate() { claimInstance(); }

void AdsManager::onDestroy() {
    // A copy that is not the instance has nothing to unsubscribe and stops here.
    if (_instance.objectId() != objectId()) return;
    // The SDK may be gone before the manager, in which case there is nothing to remove. A handle
    // of 0 means that handler was never subscribed.
    if (auto sdk = sdk_.lock()) {
        if (initializedHandler_) sdk->removeInitializedHandler(initializedHandler_);
        if (rewardedCallbacks_) sdk->removeRewardedCallbacks(rewardedCallbacks_);
    }
}

void AdsManager::InitAdSdk() {
    auto sdk = engine::PlatformServices::adMediation();
    if (!IsInited) {
        IsInited = true;
        sdk_ = sdk;
        // The handler holds a reference that can be tested instead of a bare this, so a report
        // arriving after the manager's death does nothing.
        engine::Ref<AdsManager> self = this;
        initializedHandler_ = sdk->addInitializedHandler([self] {
            if (AdsManager* m = self.get()) m->OnSdkInitialized();
        });
    }
    sdk->setSdkKey(sdkKey());
    // Comes last: the handler must be subscribed and the key set before initialisation can report
    // back.
    sdk->initializeSdk();
}

void AdsManager::OnSdkInitialized() {
    // Once: a second initialisation must not deliver every callback twice.
    if (!rewardedCallbacks_) {
        if (auto sdk = sdk_.lock()) {
            engine::RewardedAdCallbacks callbacks;
            // These are static functions, so the SDK holds no pointer to a manager that might be
            // destroyed.
            callbacks.loaded = &RewardedOnAdLoadedEvent;
            callbacks.loadFailed = &RewardedOnAdLoadFailedEvent;
            callbacks.displayed = &RewardedOnAdDisplayedEvent;
            callbacks.displayFailed = &RewardedOnAdDisplayFailedEvent;
            callbacks.clicked = &RewardedOnAdClickedEvent;
            callbacks.hidden = &RewardedOnAdHiddenEvent;
            callbacks.receivedReward = &RewardedOnAdReceivedRewardEvent;
            callbacks.revenuePaid = &RewardedOnAdRevenuePaidEvent;
            rewardedCallbacks_ = sdk->addRewardedCallbacks(std::move(callbacks));
        }
    }
    // Outside the guard above, so a repeated initialisation report also schedules a load, although
    // it subscribes nothing.
    startRoutine(IE_LoadRewardedAd(1.0f));
}

// ---------------------------------------------------------------- loads

void AdsManager::LoadRewardedAd() {
    auto sdk = engine::PlatformServices::adMediation();
    // No retry is scheduled here; loading starts once OnSdkInitialized runs. The request event has
    // no placement because a load is not tied to any requester.
    if (!sdk->isInitialized()) return;
    sdk->loadRewardedAd(RewardedAdUnitId);
    sendAdTrack({AdTrack::ACTION_NAME::_request, "", "", "", "", ""});
}

engine::Routine AdsManager::IE_LoadRewardedAd(float delay) {
    // Real time, so a game paused through its time scale does not hold up loading.
    co_await Yielder::WaitForSecondsRealtime(delay);
    LoadRewardedAd();
}

// ---------------------------------------------------------------- callbacks

void AdsManager::RewardedOnAdLoadedEvent(const std::string&, const engine::AdInfo& adInfo) {
    // The info is captured by value because the work runs later, when the SDK's reference may no
    // longer be valid. The other callbacks copy what they need for the same reason.
    post([adInfo](AdsManager& m) { m.OnLoaded(adInfo); });
}
void AdsManager::RewardedOnAdLoadFailedEvent(const std::string&, const engine::AdErrorInfo& errorInfo) {
    post([errorInfo](AdsManager& m) { m.OnLoadFailed(errorInfo); });
}
void AdsManager::RewardedOnAdDisplayedEvent(const std::string&, const engine::AdInfo& adInfo) {
    post([adInfo](AdsManager& m) { m.OnDisplayed(adInfo); });
}
void AdsManager::RewardedOnAdDisplayFailedEvent(const std::string&, const engine::AdErrorInfo& errorInfo,
                                                const engine::AdInfo& adInfo) {
    post([errorInfo, adInfo](AdsManager& m) { m.OnDisplayFailed(errorInfo, adInfo); });
}
void AdsManager::RewardedOnAdClickedEvent(const std::string&, const engine::AdInfo& adInfo) {
    post([adInfo](AdsManager& m) { m.OnClicked(adInfo); });
}
void AdsManager::RewardedOnAdHiddenEvent(const std::string&, const engine::AdInfo&) {
    post([](AdsManager& m) { m.OnHidden(); });
}
void AdsManager::RewardedOnAdReceivedRewardEvent(const std::string&, const engine::AdReward&, const engine::AdInfo&) {
    post([](AdsManager& m) { m.OnReceivedReward(); });
}
void AdsManager::RewardedOnAdRevenuePaidEvent(const std::string&, const engine::AdInfo& adInfo) {
    post([adInfo](AdsManager& m) { m.ImpressionSuccessEvent(adInfo); });
}

void AdsManager::OnLoaded(const engine::AdInfo& adInfo) {
    Log::info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
    sendAdTrack({AdTrack::ACTION_NAME::_load, "", adInfo.networkName, adInfo.adUnitIdentifier, "", ""});
}

void AdsManager::OnLoadFailed(const engine::AdErrorInfo& errorInfo) {
    // Counted before the delay is computed, so the first failure waits 2^1 = 2 s and the third 2^3
    // = 8 s. From the sixth on, min() holds the exponent at 6, or 64 s. The cap on the counter
    // only keeps it from overflowing.
    if (rewardedRetryAttempt < 1'000'000) ++rewardedRetryAttempt;
    const float delay = std::pow(2.0f, static_cast<float>(std::min(6, rewardedRetryAttempt)));
    Log::info("Rewarded ad failed to load with error code: " + errorInfo.code);
    Log::info("RewardedOnAdLoadFailedEvent");
    startRoutine(IE_LoadRewardedAd(delay));
    sendAttribution("_fail", "_yes");
    // This failure can belong to the load started by OnDisplayed, with an ad still showing; Unmute
    // then leaves the sound off.
    Unmute();
    sendAdTrack({AdTrack::ACTION_NAME::_load_fail, "", "", "", errorInfo.mediatedNetworkErrorMessage, errorInfo.message});
}

void AdsManager::OnDisplayed(const engine::AdInfo& adInfo) {
    Log::info("RewardedOnAdDisplayedEvent");
    startRoutine(IE_LoadRewardedAd(1.0f));
    adOnScreen_ = true;
    engine::AudioListener::volume(0.0f);
    sendAdTrack({AdTrack::ACTION_NAME::_show, currentPlacement(), adInfo.networkName, adInfo.adUnitIdentifier, "", ""});
    auto& preferences = engine::PreferenceStore::current();
    preferences.setInt(RewardAdsCountKey, preferences.getInt(RewardAdsCountKey, 0) + 1);
}

void AdsManager::OnDisplayFailed(const engine::AdErrorInfo& errorInfo, const engine::AdInfo& adInfo) {
    Log::info("RewardedOnAdDisplayFailedEvent");
    startRoutine(IE_LoadRewardedAd(1.0f));
    // Ends the view here, so that later requests are not refused while waiting for a hidden event
    // that may not come.
    viewInProgress_ = false;
    adOnScreen_ = false;
    sendAdTrack({AdTrack::ACTION_NAME::_show_fail, currentPlacement(), adInfo.networkName, adInfo.adUnitIdentifier,
                 errorInfo.mediatedNetworkErrorMessage, errorInfo.message});
}

void AdsManager::OnClicked(const engine::AdInfo& adInfo) {
    Log::info("Rewarded ad clicked");
    sendAdTrack({AdTrack::ACTION_NAME::_click, currentPlacement(), adInfo.networkName, adInfo.adUnitIdentifier, "", ""});
}

void AdsManager::OnReceivedReward() {
    Log::info("Rewarded ad received reward - end pause game");
    if (actionRewarded) {
        // Raised at once, not after the wait, so requests stay refused throughout it. It is a
        // count because two reward reports start two waits: the first takes the action, and the
        // second finds none, since no new request can get in before both have ended.
        ++handOversPending_;
        startRoutine(WaitRewarded());
    }
    sendAttribution("_succeed", nullptr);
}

void AdsManager::OnHidden() {
    Log::info("Rewarded ad dismissed - end pause game");
    Log::info("RewardedOnAdHiddenEvent");
    startRoutine(IE_LoadRewardedAd(1.0f));
    viewInProgress_ = false;
    // Must be cleared before Unmute, which does nothing while this flag is set.
    adOnScreen_ = false;
    Unmute();
}

void AdsManager::Unmute() {
    if (!adOnScreen_) engine::AudioListener::volume(1.0f);
}

engine::Routine AdsManager::WaitRewarded() {
    co_await waitRewarded;
    // Lowered before the action runs, so an action that asks for another video is not refused
    // because of its own hand-over; the ad must still have been hidden by then.
    --handOversPending_;
    if (actionRewarded) {
        // Taken out before it runs, so an action that asks for the next video is not undone.
        SuccessAction action = std::move(*actionRewarded);
        // Moving the value out does not empty the optional. Without the reset, a second wait would
        // find an action still there.
        actionRewarded.reset();
        if (action.owned && !action.owner) {
            Log::info("Rewarded ad reward dropped: the screen that asked for it is gone");
        } else if (action.run) {
            // An exception from the requester's code is logged here, so the steps after it,
            // including the return of the sound, still run.
            try {
                action.run();
            } catch (const std::exception& e) {
                Log::error(std::string("the rewarded ad's success action failed: ") + e.what());
            }
        }
        sendAttribution("_succeed", nullptr);
    }
    // The wait can end while the ad is still on screen; this call then changes nothing and
    // OnHidden restores the volume.
    Unmute();
}

// ---------------------------------------------------------------- paid impressions

void AdsManager::ImpressionSuccessEvent(const engine::AdInfo& adInfo) {
    auto& preferences = engine::PreferenceStore::current();
    preferences.setFloat(TotalRevenueKey, preferences.getFloat(TotalRevenueKey, 0.0f) + static_cast<float>(adInfo.revenue));

    // Built once because both analytics events below carry the same parameters.
    const std::vector<engine::AnalyticsParameter> parameters = {
        {"ad_platform", std::string(ImpressionPlatform)}, {"ad_unit", adInfo.adUnitIdentifier},
        {"ad_format", adInfo.adFormat},                     {"ad_network", adInfo.networkName},
        {"currency", std::string("usd")},                   {"value", adInfo.revenue},
        {"placement", adInfo.placement}};
    auto analytics = engine::PlatformServices::analytics();
    analytics->logEvent("paid_ad_impression", parameters);

    const bool bidding = std::find(BiddingNetworkNames.begin(), BiddingNetworkNames.end(), adInfo.networkName) !=
                         BiddingNetworkNames.end();
    const auto& listed = RemoteConfigControl::IdsNetworkBidding;
    // A network outside the bidding names always passes. "Lumen" passes only if its placement is
    // in the remote list; otherwise just "paid_ad_impression" is sent. Names are compared exactly,
    // including case.
    if (!bidding || std::find(listed.begin(), listed.end(), adInfo.networkPlacement) != listed.end())
        analytics->logEvent("ad_impression", parameters);

    // Not subject to the bidding filter: attribution receives the revenue of each impression
    // handled here.
    engine::PlatformServices::attribution()->trackAdRevenue({RevenueSource, adInfo.revenue, "USD", adInfo.networkName,
                                                             adInfo.adUnitIdentifier, adInfo.placement});
}

}  // namespace Ixel

ENGINE_KIND(Ixel::AdsManager);
