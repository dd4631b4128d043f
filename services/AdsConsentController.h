#pragma once
// Settles the player's consent before any ad starts. When it starts it asks the consent SDK
// for an update; then the SDK shows its form if one is required. The ad SDK is started
// (AdsManager::InitAdSdk, posted to the main-thread queue) on an update error, on a form
// error, or when the consent allows ad requests; otherwise this run has no ads.
//
// The consent callbacks may come from any thread: they touch no game state and only post.
// The queue is made here, on the main thread, before the first request goes out.
// The controller made last is the instance; it lives as long as its scene.

#include <optional>

#include "engine/platform/IConsentSdk.h"
#include "framework/Singleton.h"

class AdsConsentController : public Singleton<AdsConsentController> {
public:
    // Any thread: the update's result (no error: the form step follows).
    static void OnConsentInfoUpdated(engine::IConsentSdk& sdk, const std::optional<engine::ConsentError>& consentError);

    void onStart() override;

private:
    static void OnConsentFormDismissed(engine::IConsentSdk& sdk, const std::optional<engine::ConsentError>& formError);
    // Posts the start of the ad SDK; it runs on the main thread at the queue's next update.
    static void PostInitAdSdk();
};
