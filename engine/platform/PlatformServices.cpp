#include "engine/platform/PlatformServices.h"

#include <mutex>

#include "engine/platform/FixedReachability.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/JsonLinesAttribution.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/RecordingToast.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/SimulatedConsent.h"
#include "engine/platform/SimulatedReview.h"

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    PlatformServices::Set set;
};

Registry& registry() {
    static Registry* r = new Registry;  // callback threads may ask while statics go away
    return *r;
}

// The installed service, or a default stand-in made on first use.
template <class T, class Make>
std::shared_ptr<T> slot(std::shared_ptr<T> PlatformServices::Set::*member, Make make) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto& s = r.set.*member;
    // Made under the lock, so two threads asking at once get the same object. The maker must not
    // call a PlatformServices getter, as the mutex is not recursive.
    if (!s) s = make();
    // The returned copy is made before the guard releases the mutex, so a concurrent install
    // cannot change the slot halfway.
    return s;
}

}  // namespace

std::shared_ptr<IAdMediationSdk> PlatformServices::adMediation() {
    return slot(&Set::adMediation, [] { return std::make_shared<SimulatedAdNetwork>(); });
}
std::shared_ptr<IConsentSdk> PlatformServices::consent() {
    return slot(&Set::consent, [] { return std::make_shared<SimulatedConsent>(); });
}
std::shared_ptr<IRemoteConfigService> PlatformServices::remoteConfig() {
    return slot(&Set::remoteConfig, [] { return std::make_shared<LocalRemoteConfig>(); });
}
std::shared_ptr<IAnalyticsService> PlatformServices::analytics() {
    return slot(&Set::analytics, [] { return std::make_shared<JsonLinesAnalytics>(); });
}
std::shared_ptr<IAttributionService> PlatformServices::attribution() {
    return slot(&Set::attribution, [] { return std::make_shared<JsonLinesAttribution>("", false); });
}
std::shared_ptr<IInAppReview> PlatformServices::review() {
    return slot(&Set::review, [] { return std::make_shared<SimulatedReview>(); });
}
std::shared_ptr<IPlatformToast> PlatformServices::toast() {
    return slot(&Set::toast, [] { return std::make_shared<RecordingToast>(); });
}
std::shared_ptr<INetworkReachability> PlatformServices::reachability() {
    return slot(&Set::reachability, [] { return std::make_shared<FixedReachability>(); });
}
std::shared_ptr<DeviceInfo> PlatformServices::device() {
    return slot(&Set::device, [] { return std::make_shared<DeviceInfo>("local-device", DeviceInfo::buildVersion()); });
}

void PlatformServices::install(Set services) {
    Registry& r = registry();
    Set old;
    {
        std::lock_guard lock(r.mutex);
        // A copy, not a move, so that places the new set leaves empty keep their service. It also
        // holds a second reference to each old service, so overwriting a slot below destroys
        // nothing while the mutex is held.
        old = r.set;
        auto take = [](auto& into, auto& from) {
            if (from) into = std::move(from);
        };
        take(r.set.adMediation, services.adMediation);
        take(r.set.consent, services.consent);
        take(r.set.remoteConfig, services.remoteConfig);
        take(r.set.analytics, services.analytics);
        take(r.set.attribution, services.attribution);
        take(r.set.review, services.review);
        take(r.set.toast, services.toast);
        take(r.set.reachability, services.reachability);
        take(r.set.device, services.device);
    }
    // `old` goes here, outside the lock: a stopping stand-in may still be calling back.
}

void PlatformServices::reset() {
    Registry& r = registry();
    Set old;
    {
        std::lock_guard lock(r.mutex);
        std::swap(old, r.set);
    }
}

}  // namespace engine
