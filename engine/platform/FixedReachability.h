#pragma once
// Stand-in of network reachability: the configured state; by default none, as the machine
// runs offline.

#include <atomic>

#include "engine/platform/INetworkReachability.h"

namespace engine {

class FixedReachability final : public INetworkReachability {
public:
    explicit FixedReachability(NetworkReachability state = NetworkReachability::NotReachable) : state_(state) {}
    NetworkReachability reachability() const override { return state_; }
    void set(NetworkReachability state) { state_ = state; }

private:
    std::atomic<NetworkReachability> state_;
};

}  // namespace engine
