/*
 * Asks the platform for reachability; any state but NotReachable counts as connected.
 */
#include "services/Constants.h"

#include "engine/platform/PlatformServices.h"

namespace Ixel {

bool Constants::CheckInternet() {
    return engine::PlatformServices::reachability()->reachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace Ixel
