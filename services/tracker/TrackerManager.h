#pragma once
// Sends analytics records once the analytics service is ready. Before that moment every
// record is dropped, not kept: there is no buffer. The remote configuration's start-up
// marks it ready, once per run.

#include <string>
#include <string_view>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

class TrackerManager {
public:
    inline static bool IsReady = false;

    // Ready from now on; the analytics user id becomes the device's unique identifier.
    static void NotifyAnalyticsReadyEvent();

    template <IParametersConvert T>
    static void LogEvent(const T& record) {
        if (!IsReady) return;
        std::string name;
        const Parameters parameters = record.ToParameters(name);
        Send(name, parameters);
    }

    template <IUserPropertiesConvert T>
    static void SetUserProperties(const T& record) {
        if (!IsReady) return;
        std::string name, value;
        record.ToUserProperties(name, value);
        SendUserProperty(name, value);
    }

    // A parameterless event, while ready.
    static void LogAnalyticsEvent(std::string_view name);
    static void LogEventML(std::string_view name) { LogAnalyticsEvent(name); }

private:
    static void Send(std::string_view name, const Parameters& parameters);
    static void SendUserProperty(std::string_view name, std::string_view value);
};

}  // namespace PerformanceTracker
