#pragma once
// The game-side analytics reporter. For now it reports currency flow only; events go to the
// current analytics sink (services/AnalyticsSink.h) and nothing comes back to the caller.

#include <string_view>

namespace Ixel::Pellora {

class AppEventTrackerManager {
public:
    // A signed amount of a currency earned (> 0) or spent (< 0) at a placement. 0 sends
    // nothing. "Coin" goes out as "soft_currency", every other currency as "hard_currency",
    // with the absolute amount. An empty placement logs "Error" and the event goes out
    // without its placement parameters.
    static void Currency(int value, std::string_view placement, std::string_view currency);
};

}  // namespace Ixel::Pellora
