#pragma once
// The analytics service: named events with ordered parameters, the user id and user
// properties. Nothing comes back. Main thread.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // No parameters: the event is sent bare.
    virtual void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void setUserId(std::string_view id) = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace engine
