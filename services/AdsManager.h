#pragma once
// The rewarded-video service behind ADSManagerAPI: it keeps one rewarded ad loaded, shows
// it on request, hands the reward to the requester on the main thread 0.3 s of game time
// after the SDK reports it, mutes the audio while an ad is on screen, retries failed loads
// (2, 4, 8, 16, 32, then every 64 s; a load resets the count), counts views and revenue in
// the preference store and reports each step to analytics ("ad_track", the paid-impression
// events) and to attribution. Rewarded format only.
//
// The SDK is started by the consent step (InitAdSdk); until it reports that it is ready,
// no ad loads and every request ends with the toast "Failed to load Reward Ad!".
//
// Rules a requester can count on:
// - The success action runs at most once, on the main thread, and never when no ad was
//   ready or the ad closed before its reward.
// - While a view runs (from the request until the ad is hidden or fails to display, and
//   while its reward is being handed over) another request is refused: it would take the
//   first requester's reward.
// - Given an owner, the action runs only if the owner still lives at hand-over time.
//
// The first AdsManager is the instance and survives scene loads; later copies destroy
// their own object.
//
// Preferences: "_rewardAdsCount" (int, +1 per displayed ad), "Total_Revenue" (float, the
// sum of all paid impressions).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/IAdMediationSdk.h"
#include "engine/time/Routine.h"
#include "framework/PersistentSingleton.h"

namespace Ixel {

class AdsManager : public PersistentSingleton<AdsManager> {
public:
    // ---- Build settings ----
    static constexpr const char* RewardedAdUnitId = "5e0c9a17b3d84f26";
    static constexpr const char* AdEventsToken = "rqbtkz";  // attribution token of the ad events
    static constexpr const char* MediationPlatform = "LocalMediation";   // "ad_platform" of "ad_track"
    static constexpr const char* ImpressionPlatform = "localmediation";  // "ad_platform" of paid impressions
    static constexpr const char* RevenueSource = "local_mediation_sdk";
    // The names under which the SDK reports the bidding network family; its impressions
    // reach "ad_impression" only for the units of the remote bidding list.
    static constexpr std::array<std::string_view, 5> BiddingNetworkNames = {
        "Lumen", "Lumen Bidding", "Lumen Native", "Lumen Native Bidding", "Lumen Ad Manager"};
    // The SDK key is a secret: it comes from the environment, never from the source.
    static constexpr const char* SdkKeyVariable = "TROVEK_AD_SDK_KEY";

    static constexpr const char* RewardAdsCountKey = "_rewardAdsCount";
    static constexpr const char* TotalRevenueKey = "Total_Revenue";
    static constexpr const char* NoAdMessage = "Failed to load Reward Ad!";

    struct SuccessAction {
        std::function<void()> run;  // may be empty: nothing to run
        engine::Ref<engine::Object> owner;
        bool owned = false;  // run only while `owner` lives
    };

    // The action waiting for the reward of the ad being shown. A view that ends without a
    // reward leaves it in place; the next request that finds an ad ready replaces it.
    inline static std::optional<SuccessAction> actionRewarded;
    // The placement of the latest request (none: no placement), used by that view's events.
    inline static std::optional<std::string> rewardAdsPosition;
    // Consecutive failed loads since the last successful one.
    int rewardedRetryAttempt = 0;
    engine::WaitForSeconds waitRewarded{0.3f};  // game time
    // True once InitAdSdk has subscribed the SDK-initialised handler.
    bool IsInited = false;

    void ShowRewardVideo(std::function<void()> onSuccess, std::optional<std::string> placement);
    void ShowRewardVideo(std::function<void()> onSuccess, std::optional<std::string> placement,
                         const engine::Object& owner);
    // Whether the SDK has a rewarded ad loaded (asked before a request that must not fail).
    static bool IsRewardedAdsReady();
    // Main thread: starts the SDK. The first call subscribes the SDK-initialised handler;
    // every call sets the key and asks the SDK to initialise.
    void InitAdSdk();

    // True from a request that found an ad until the ad is hidden or fails to display.
    bool ViewInProgress() const { return viewInProgress_; }
    bool AdOnScreen() const { return adOnScreen_; }

    // ---- Inner steps ----
    // Asks for a rewarded ad when the SDK is initialised; sends "ad_track" _request.
    void LoadRewardedAd();
    engine::Routine IE_LoadRewardedAd(float delay);  // real time
    engine::Routine WaitRewarded();
    void ImpressionSuccessEvent(const engine::AdInfo& adInfo);

    // ---- SDK callbacks: any thread. Each only posts its work to the main-thread queue;
    // the work finds the instance there. ----
    static void RewardedOnAdLoadedEvent(const std::string& adUnit, const engine::AdInfo& adInfo);
    static void RewardedOnAdLoadFailedEvent(const std::string& adUnit, const engine::AdErrorInfo& errorInfo);
    static void RewardedOnAdDisplayedEvent(const std::string& adUnit, const engine::AdInfo& adInfo);
    static void RewardedOnAdDisplayFailedEvent(const std::string& adUnit, const engine::AdErrorInfo& errorInfo,
                                               const engine::AdInfo& adInfo);
    static void RewardedOnAdClickedEvent(const std::string& adUnit, const engine::AdInfo& adInfo);
    static void RewardedOnAdHiddenEvent(const std::string& adUnit, const engine::AdInfo& adInfo);
    static void RewardedOnAdReceivedRewardEvent(const std::string& adUnit, const engine::AdReward& reward,
                                                const engine::AdInfo& adInfo);
    static void RewardedOnAdRevenuePaidEvent(const std::string& adUnit, const engine::AdInfo& adInfo);

    void onCreate() override;
    void onDestroy() override;

private:
    void Request(SuccessAction action, std::optional<std::string> placement);
    void OnSdkInitialized();
    void OnLoaded(const engine::AdInfo& adInfo);
    void OnLoadFailed(const engine::AdErrorInfo& errorInfo);
    void OnDisplayed(const engine::AdInfo& adInfo);
    void OnDisplayFailed(const engine::AdErrorInfo& errorInfo, const engine::AdInfo& adInfo);
    void OnClicked(const engine::AdInfo& adInfo);
    void OnHidden();
    void OnReceivedReward();
    // The volume comes back only once no ad is on screen.
    void Unmute();

    bool viewInProgress_ = false;
    bool adOnScreen_ = false;
    int handOversPending_ = 0;
    int initializedHandler_ = 0;
    int rewardedCallbacks_ = 0;
    std::weak_ptr<engine::IAdMediationSdk> sdk_;  // where the handlers are subscribed
};

}  // namespace Ixel
