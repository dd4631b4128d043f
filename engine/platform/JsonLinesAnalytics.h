#pragma once
// Stand-in of the analytics service: one JSON object per line, flushed per line, e.g.
//   {"seq":12,"time":"2025-03-01T10:15:00","type":"event","name":"level_track",
//    "params":[["step","0"],["action_type","_start"]]}
// Parameters are pairs, to keep their order; a number parameter is a JSON number; a bare
// event has "params":[]. User ids and properties are lines of type "user_id" and
// "user_property". Times are the device clock's.
//
// While the service is unavailable (it shares the remote configuration's dependency check)
// nothing is written and droppedCalls() grows: the real service would not be running.
// events() mirrors every line in memory; without a file the mirror is all there is.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "engine/platform/IAnalyticsService.h"
#include "engine/platform/JsonLinesFile.h"

namespace engine {

class JsonLinesAnalytics final : public IAnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    struct Line {
        uint64_t seq = 0;
        std::string type;  // "event", "user_id", "user_property"
        std::string name;  // the event or property name; the id for "user_id"
        std::vector<AnalyticsParameter> params;  // a property's value as "value"
    };

    // Memory only, always available.
    JsonLinesAnalytics() : file_(std::nullopt) {}
    JsonLinesAnalytics(const std::filesystem::path& file, std::function<bool()> available)
        : file_(file), available_(std::move(available)) {}

    void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void setUserId(std::string_view id) override;
    void setUserProperty(std::string_view name, std::string_view value) override;

    std::vector<Line> events() const;
    size_t droppedCalls() const;

private:
    void write(Line line);

    JsonLinesFile file_;
    std::function<bool()> available_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    uint64_t seq_ = 0;
    size_t dropped_ = 0;
};

}  // namespace engine
