#pragma once
// Where analytics events go. The game's reporters build an event (a name and its parameters
// in the order the analytics service expects) and hand it to the current sink; nothing is
// ever reported back, so a failing sink cannot disturb the game.
//
// Until the analytics service is linked, the default sink appends each event as one JSON
// line to "analytics.jsonl" in the player's data folder (engine::DataDirectory). Tests
// install a sink of their own.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PerformanceTracker {

struct AnalyticsEvent {
    std::string name;
    // In sending order; empty values are never listed.
    std::vector<std::pair<std::string, std::string>> parameters;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Must not throw.
    virtual void send(const AnalyticsEvent& event) = 0;

    // The installed sink, or the JSON-lines file sink when none was installed.
    static AnalyticsSink& current();
    // Null goes back to the file sink.
    static void install(std::unique_ptr<AnalyticsSink> sink);
};

// Appends {"time": device time, "event": name, "parameters": {...}} lines to a file. A file
// that cannot be written drops the event; the first failure is logged once.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    void send(const AnalyticsEvent& event) override;

private:
    bool failureLogged_ = false;
};

}  // namespace PerformanceTracker
