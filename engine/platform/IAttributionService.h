#pragma once
// The attribution service: custom events with partner parameters, and ad revenue. It never
// reports anything back. Main thread.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct AdRevenueReport {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
};

class IAttributionService {
public:
    // Preference (int, 1 on): the service runs in its sandbox environment. Read at start.
    static constexpr const char* SandboxPreferenceKey = "AttributionSandbox";

    virtual ~IAttributionService() = default;
    virtual void trackEvent(std::string_view token, const std::vector<std::pair<std::string, std::string>>& partner) = 0;
    virtual void trackAdRevenue(const AdRevenueReport& report) = 0;
    // As configured for the app; shown by the debug panel.
    virtual std::string appToken() const = 0;
};

}  // namespace engine
