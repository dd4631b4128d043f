#pragma once
// Device questions the framework answers for features that want them.

#include <functional>

class Constants {
public:
    enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

    // What the device reports; a front end installs its own. Without one the game runs
    // headless and reports no network.
    inline static std::function<NetworkReachability()> reachability;

    // True when the device reports any network reachability.
    static bool CheckInternet() {
        return reachability && reachability() != NetworkReachability::NotReachable;
    }
};
