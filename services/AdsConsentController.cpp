#include "services/AdsConsentController.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/platform/PlatformServices.h"
#include "services/AdsManager.h"
#include "services/MainThreadOnUpdateCallback.h"

void AdsConsentController::onStart() {
    MainThreadOnUpdateCallback::Instance();
    auto sdk = engine::PlatformServices::consent();
    // The SDK calls back only while it lives, so its own callbacks may point at it; owning
    // it there would let the last owner go on the SDK's own thread.
    engine::IConsentSdk* raw = sdk.get();
    sdk->requestConsentInfoUpdate([raw](const std::optional<engine::ConsentError>& error) {
        OnConsentInfoUpdated(*raw, error);
    });
}

void AdsConsentController::OnConsentInfoUpdated(engine::IConsentSdk& sdk,
                                                const std::optional<engine::ConsentError>& consentError) {
    if (consentError) {
        PostInitAdSdk();  // a failed update does not keep the ads from starting
        return;
    }
    engine::IConsentSdk* raw = &sdk;
    sdk.loadAndShowConsentFormIfRequired([raw](const std::optional<engine::ConsentError>& formError) {
        OnConsentFormDismissed(*raw, formError);
    });
}

void AdsConsentController::OnConsentFormDismissed(engine::IConsentSdk& sdk,
                                                  const std::optional<engine::ConsentError>& formError) {
    if (formError || sdk.canRequestAds()) PostInitAdSdk();
}

void AdsConsentController::PostInitAdSdk() {
    MainThreadOnUpdateCallback::ExecuteInUpdate([] { Ixel::AdsManager::Instance()->InitAdSdk(); });
}

ENGINE_KIND(AdsConsentController);
