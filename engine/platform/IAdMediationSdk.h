#pragma once
// The ad mediation SDK, rewarded format only. Calls are made on the main thread. The
// "initialised" notification runs on the main thread, in a later frame than the call that
// asked for it; the rewarded callbacks may run on any thread, so they must touch nothing
// but what they capture (the game posts them to its main-thread queue).
//
// A normal view reports displayed, perhaps clicked, then received-reward and hidden in
// either order, then revenue paid.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What the SDK tells about one ad.
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    double revenue = 0;
    std::string placement;         // empty when shown with none
    std::string networkPlacement;  // the network's own unit identifier
};

struct AdErrorInfo {
    std::string code;                          // the SDK's error text, e.g. "NO_FILL"
    std::string message;
    std::string mediatedNetworkErrorMessage;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

struct RewardedAdCallbacks {
    std::function<void(const std::string& adUnit, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnit, const AdErrorInfo&)> loadFailed;
    std::function<void(const std::string& adUnit, const AdInfo&)> displayed;
    std::function<void(const std::string& adUnit, const AdErrorInfo&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& adUnit, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnit, const AdInfo&)> hidden;
    std::function<void(const std::string& adUnit, const AdReward&, const AdInfo&)> receivedReward;
    std::function<void(const std::string& adUnit, const AdInfo&)> revenuePaid;
};

class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    // Returns an id for removal.
    virtual int addInitializedHandler(std::function<void()> handler) = 0;
    virtual void removeInitializedHandler(int id) = 0;
    virtual void setSdkKey(std::string_view key) = 0;
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;

    // Returns an id for removal. Members left empty are not called.
    virtual int addRewardedCallbacks(RewardedAdCallbacks callbacks) = 0;
    virtual void removeRewardedCallbacks(int id) = 0;

    virtual void loadRewardedAd(std::string_view adUnit) = 0;
    // True while an ad of the unit is loaded and not yet shown.
    virtual bool isRewardedAdReady(std::string_view adUnit) const = 0;
    // Shown with no placement and no custom data; uses up the loaded ad.
    virtual void showRewardedAd(std::string_view adUnit) = 0;
};

}  // namespace engine
