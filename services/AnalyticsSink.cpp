/*
 * Holds the process-wide sink and the default that writes events to disk. Callers reach it through
 * current(), which builds the file sink on demand, and send() turns an event into one JSON line,
 * opening the file afresh for each event.
 */
#include "services/AnalyticsSink.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/World.h"
#include "engine/storage/DataDirectory.h"
#include "engine/time/Clock.h"

namespace PerformanceTracker {

namespace {
// A function-local static is built on first use, so callers in other files do not depend on static
// initialisation order.
std::unique_ptr<AnalyticsSink>& installed() {
    static std::unique_ptr<AnalyticsSink> sink;
    return sink;
}
}  // namespace

AnalyticsSink& AnalyticsSink::current() {
    if (!installed()) installed() = std::make_unique<JsonLinesAnalyticsSink>();
    return *installed();
}

void AnalyticsSink::install(std::unique_ptr<AnalyticsSink> sink) { installed() = std::move(sink); }

void JsonLinesAnalyticsSink::send(const AnalyticsEvent& event) {
    try {
        engine::Json line = engine::Json::object();
        line["time"] = engine::World::current().deviceClock().now().toIsoString();
        line["event"] = event.name;
        engine::Json parameters = engine::Json::object();
        for (const auto& [key, value] : event.parameters) parameters[key] = value;
        line["parameters"] = std::move(parameters);

        const auto folder = engine::DataDirectory::path();
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / FileName, std::ios::app);
        out << engine::writeJson(line) << '\n';
        // Flushed before the test below, because a buffered write can fail only when it reaches
        // the file.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + (folder / FileName).string());
    } catch (const std::exception& e) {
        if (!failureLogged_) {
            failureLogged_ = true;
            engine::Log::warning(std::string("analytics: events are dropped: ") + e.what());
        }
    }
}

}  // namespace PerformanceTracker
