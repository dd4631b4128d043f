/*
 * Builds one JSON object per call and hands it to write(), which appends it to the file and then
 * keeps it in memory. The constructor sends the header by the same route, so it comes before any
 * event of the run. As the file is opened for appending, a file used by several runs gains a
 * header from each.
 */
#include "engine/platform/JsonLinesAttribution.h"

namespace engine {

JsonLinesAttribution::JsonLinesAttribution(std::string appToken, bool sandbox,
                                           const std::optional<std::filesystem::path>& file)
    : appToken_(std::move(appToken)), sandbox_(sandbox), file_(file) {
    Json header = Json::object();
    header["type"] = "header";
    header["appToken"] = appToken_;
    header["environment"] = sandbox_ ? "sandbox" : "production";
    write(std::move(header));
}

void JsonLinesAttribution::trackEvent(std::string_view token,
                                      const std::vector<std::pair<std::string, std::string>>& partner) {
    Json line = Json::object();
    line["type"] = "event";
    line["token"] = std::string(token);
    Json pairs = Json::array();
    // Pairs in an array keep the caller's order and any repeated key.
    for (const auto& [key, value] : partner) pairs.push_back(Json::array({key, value}));
    line["partner"] = std::move(pairs);
    write(std::move(line));
}

void JsonLinesAttribution::trackAdRevenue(const AdRevenueReport& report) {
    Json line = Json::object();
    line["type"] = "ad_revenue";
    line["source"] = report.source;
    line["revenue"] = report.revenue;
    line["currency"] = report.currency;
    line["network"] = report.network;
    line["unit"] = report.unit;
    line["placement"] = report.placement;
    write(std::move(line));
}

void JsonLinesAttribution::write(Json line) {
    std::lock_guard lock(mutex_);
    // With a path, a line that fails to reach the file is left out of the mirror too; without one,
    // the mirror takes every line.
    if (file_.path() && !file_.append(line)) return;
    lines_.push_back(std::move(line));
}

std::vector<Json> JsonLinesAttribution::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

}  // namespace engine
