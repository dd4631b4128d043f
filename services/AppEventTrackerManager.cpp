#include "services/AppEventTrackerManager.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "services/AnalyticsSink.h"

namespace Ixel::Pellora {

void AppEventTrackerManager::Currency(int value, std::string_view placement, std::string_view currency) {
    if (value == 0) return;
    if (placement.empty()) engine::Log::error("Error");

    // Widened first: the absolute value of the lowest int does not fit in an int.
    const std::string amount = std::to_string(value < 0 ? -std::int64_t{value} : std::int64_t{value});
    const std::string direction = value > 0 ? "_in" : "_out";
    PerformanceTracker::AnalyticsEvent event;
    auto add = [&event](const char* name, std::string_view text) {
        if (!text.empty()) event.parameters.emplace_back(name, std::string(text));
    };
    if (currency == "Coin") {
        event.name = "soft_currency";
        add("currency", "Coin");
        add("value", amount);
        add("action_type", "_action");
        add("group_placement", placement);
        add("action_name", direction);
        add("placement", placement);
    } else {
        event.name = "hard_currency";
        add("group_placement", placement);
        add("action_name", direction);
        add("placement", placement);
        add("action_type", "_action");
        add("value", amount);
        add("currency", currency);
    }
    PerformanceTracker::AnalyticsSink::current().send(event);
}

}  // namespace Ixel::Pellora
