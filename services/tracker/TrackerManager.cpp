/*
 * Passes names, parameters and user properties on to the platform's analytics service.
 */
#include "services/tracker/TrackerManager.h"

#include "engine/platform/PlatformServices.h"

namespace PerformanceTracker {

void TrackerManager::NotifyAnalyticsReadyEvent() {
    IsReady = true;
    engine::PlatformServices::analytics()->setUserId(engine::PlatformServices::device()->uniqueIdentifier());
}

void TrackerManager::LogAnalyticsEvent(std::string_view name) {
    if (IsReady) engine::PlatformServices::analytics()->logEvent(name, {});
}

// Does not test IsReady itself: the templates in the header do so before calling it, and a new
// caller must too. An empty list gives a parameterless event.
void TrackerManager::Send(std::string_view name, const Parameters& parameters) {
    std::vector<engine::AnalyticsParameter> out;
    out.reserve(parameters.size());
    for (const auto& [key, value] : parameters) out.push_back({key, value});
    engine::PlatformServices::analytics()->logEvent(name, out);
}

// Relies on SetUserProperties for the readiness test, as Send does on LogEvent.
void TrackerManager::SendUserProperty(std::string_view name, std::string_view value) {
    engine::PlatformServices::analytics()->setUserProperty(name, value);
}

}  // namespace PerformanceTracker
