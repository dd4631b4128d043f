#pragma once
// Where the game finds the outside services. main() installs the local stand-ins for
// desktop runs (LocalServices); tests install their own. A service nobody installed is a
// stand-in with its default configuration, in memory only: no ad fill, no consent, no
// server to fetch from, no store for reviews, no network.
//
// The getters may be called from any thread; they hand out shared ownership, so a service
// stays alive while a call into it runs even when another is installed meanwhile.

#include <memory>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/IAdMediationSdk.h"
#include "engine/platform/IAnalyticsService.h"
#include "engine/platform/IAttributionService.h"
#include "engine/platform/IConsentSdk.h"
#include "engine/platform/IInAppReview.h"
#include "engine/platform/INetworkReachability.h"
#include "engine/platform/IPlatformToast.h"
#include "engine/platform/IRemoteConfigService.h"

namespace engine {

class PlatformServices {
public:
    // What install() puts in place; members left empty keep what is installed.
    struct Set {
        std::shared_ptr<IAdMediationSdk> adMediation = nullptr;
        std::shared_ptr<IConsentSdk> consent = nullptr;
        std::shared_ptr<IRemoteConfigService> remoteConfig = nullptr;
        std::shared_ptr<IAnalyticsService> analytics = nullptr;
        std::shared_ptr<IAttributionService> attribution = nullptr;
        std::shared_ptr<IInAppReview> review = nullptr;
        std::shared_ptr<IPlatformToast> toast = nullptr;
        std::shared_ptr<INetworkReachability> reachability = nullptr;
        std::shared_ptr<DeviceInfo> device = nullptr;
    };

    static std::shared_ptr<IAdMediationSdk> adMediation();
    static std::shared_ptr<IConsentSdk> consent();
    static std::shared_ptr<IRemoteConfigService> remoteConfig();
    static std::shared_ptr<IAnalyticsService> analytics();
    static std::shared_ptr<IAttributionService> attribution();
    static std::shared_ptr<IInAppReview> review();
    static std::shared_ptr<IPlatformToast> toast();
    static std::shared_ptr<INetworkReachability> reachability();
    static std::shared_ptr<DeviceInfo> device();

    static void install(Set services);
    // Back to nothing installed. The services go once nobody holds them any more (threads
    // of the stand-ins are stopped then).
    static void reset();
};

}  // namespace engine
