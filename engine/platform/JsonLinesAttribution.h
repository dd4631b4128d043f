#pragma once
// Stand-in of the attribution service: one JSON object per line, flushed per line.
//   {"type":"header","appToken":"...","environment":"sandbox"}            (once, at start)
//   {"type":"event","token":"abcdef","partner":[["action_name","_ads_reward"],...]}
//   {"type":"ad_revenue","source":"...","revenue":0.0123,"currency":"USD","network":"...",
//    "unit":"...","placement":"..."}
// It never reports attribution results back. lines() mirrors what was written.

#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/data/CodecContext.h"
#include "engine/platform/IAttributionService.h"
#include "engine/platform/JsonLinesFile.h"

namespace engine {

class JsonLinesAttribution final : public IAttributionService {
public:
    static constexpr const char* FileName = "attribution.jsonl";

    // Without a file: memory only.
    JsonLinesAttribution(std::string appToken, bool sandbox, const std::optional<std::filesystem::path>& file = {});

    void trackEvent(std::string_view token, const std::vector<std::pair<std::string, std::string>>& partner) override;
    void trackAdRevenue(const AdRevenueReport& report) override;
    std::string appToken() const override { return appToken_; }
    bool sandbox() const { return sandbox_; }

    std::vector<Json> lines() const;

private:
    void write(Json line);

    std::string appToken_;
    bool sandbox_;
    JsonLinesFile file_;
    mutable std::mutex mutex_;
    std::vector<Json> lines_;
};

}  // namespace engine
