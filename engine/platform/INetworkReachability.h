/*
 * Lets callers ask for the current kind of connection through one const call, so a fixed state can
 * take the place of the device's.
 */
#pragma once
// What kind of network the device reports.

#include "engine/data/EnumNames.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual NetworkReachability reachability() const = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork,
                  ReachableViaLocalAreaNetwork);
