/*
 * Plays a configuration server with in-memory maps: fetch() fills fetched_, activate() copies it
 * over active_ and saves it, and getValue() looks in active_ before defaults_. The three
 * asynchronous calls queue their work on completions_, so a fetch must have ended before
 * activate() can pick up its values. fetch() also records its outcome in info_, which callers read
 * beside the task status.
 */
#include "engine/platform/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// An empty value becomes null, which valueFromJson turns back into an empty value, so it survives
// saving and loading.
Json valueToJson(const RemoteValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return nullptr;
}

}  // namespace

RemoteValue LocalRemoteConfig::valueFromJson(const Json& json, const std::string& file, const std::string& path) {
    if (json.is_null()) return std::monostate{};
    // Whole numbers are picked out before the general number test, so 3 becomes an int64 and 3.5 a
    // double.
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    throw DataError(file, path, "expected a number, a text or null");
}

LocalRemoteConfig::LocalRemoteConfig(Settings settings) : settings_(std::move(settings)) {
    if (!settings_.activeFile || !std::filesystem::exists(*settings_.activeFile)) return;
    const std::string file = settings_.activeFile->string();
    try {
        std::ifstream in(*settings_.activeFile);
        std::stringstream text;
        text << in.rdbuf();
        const Json json = parseJson(text.str(), file);
        if (!json.is_object()) throw DataError(file, "", "expected an object of values by key");
        // The path names the entry in an error: a bad value under "rate" is reported at "/rate".
        for (const auto& [key, value] : json.items()) active_[key] = valueFromJson(value, file, "/" + key);
        journal_.add("loaded " + std::to_string(active_.size()) + " active values");
    } catch (const std::exception& e) {
        // Entries before the bad one are already stored: with {"a":1,"b":[2]} the throw comes at
        // b, after a went in. Clearing makes the load all or nothing.
        active_.clear();
        Log::warning(std::string("remote configuration: the kept values are ignored: ") + e.what());
    }
}

void LocalRemoteConfig::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    journal_.add("checkAndFixDependencies");
    const DependencyStatus status = settings_.dependencies;
    completions_.after(std::chrono::nanoseconds{0}, [d = std::move(done), status] {
        if (d) d(status);
    });
}

void LocalRemoteConfig::setDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults) {
    journal_.add("setDefaults " + std::to_string(defaults.size()));
    // Keys of an earlier call that are not in the new list are gone; for a key listed twice the
    // last value stays.
    defaults_.clear();
    for (auto& [key, value] : defaults) defaults_[key] = std::move(value);
}

void LocalRemoteConfig::fetch(TimeSpan, std::function<void(FetchTaskStatus)> done) {
    journal_.add("fetch");
    completions_.after(std::chrono::nanoseconds{0}, [this, d = std::move(done)] {
        // The outcome and the server set are read when the completion runs, not when fetch() was
        // called, so a change made in between still counts.
        FetchOutcome outcome = forced_;
        // Server is settled here as Success or FailureError, so with no server set the task ends
        // Faulted with reason Error.
        if (outcome == FetchOutcome::Server)
            outcome = settings_.server ? FetchOutcome::Success : FetchOutcome::FailureError;
        // The failure cases leave this value as it is; only the other outcomes change it.
        FetchTaskStatus task = FetchTaskStatus::Faulted;
        switch (outcome) {
            case FetchOutcome::Server:
            case FetchOutcome::Success:
                // A forced Success without a server set fetches an empty map, and activating that
                // empties the active set.
                fetched_ = settings_.server.value_or(Values{});
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.lastFetchFailureReason = FetchFailureReason::Unknown;
                info_.fetchTime = World::current().deviceClock().now();
                task = FetchTaskStatus::Completed;
                break;
            case FetchOutcome::FailureError:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                break;
            case FetchOutcome::FailureThrottled:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                info_.throttledEndTime = throttledUntil_;
                break;
            // The task completes although the info says Pending and fetched_ is unchanged, so a
            // caller has to look at info() as well as the task status.
            case FetchOutcome::Pending:
                info_.lastFetchStatus = LastFetchStatus::Pending;
                task = FetchTaskStatus::Completed;
                break;
            // A cancelled fetch leaves info_ as the previous fetch set it.
            case FetchOutcome::Canceled:
                task = FetchTaskStatus::Canceled;
                break;
            case FetchOutcome::Faulted:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Unknown;
                break;
        }
        journal_.add(std::string("fetch ended ") + enumName(task) + ", " + enumName(info_.lastFetchStatus));
        // Runs last, so the callback already sees the new info() and may call activate() for the
        // values just fetched.
        if (d) d(task);
    });
}

void LocalRemoteConfig::activate() {
    journal_.add("activate");
    completions_.after(std::chrono::nanoseconds{0}, [this] {
        // Replaces the whole set rather than merging: a key missing from the fetched values falls
        // back to its default from now on.
        active_ = fetched_;
        saveActive();
        journal_.add("activated " + std::to_string(active_.size()) + " values");
    });
}

ConfigValue LocalRemoteConfig::getValue(std::string_view key) const {
    // Presence decides, not content: a key that is active with an empty value still hides its
    // default.
    if (auto it = active_.find(key); it != active_.end()) {
        journal_.add("getValue " + std::string(key) + " active");
        return {it->second, ValueSource::Active};
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        journal_.add("getValue " + std::string(key) + " default");
        return {it->second, ValueSource::Default};
    }
    journal_.add("getValue " + std::string(key) + " static");
    return {};
}

void LocalRemoteConfig::forceFetch(FetchOutcome outcome, DateTime throttledUntil) {
    // Stays in force for every later fetch until it is set again; the time is used by
    // FailureThrottled alone.
    forced_ = outcome;
    throttledUntil_ = throttledUntil;
}

void LocalRemoteConfig::saveActive() {
    if (!settings_.activeFile) return;
    Json json = Json::object();
    for (const auto& [key, value] : active_) json[key] = valueToJson(value);
    // Written aside and moved over the old file, so a kill leaves one whole file.
    const auto& path = *settings_.activeFile;
    // The extra ending keeps the new file in the same folder as the old: "active.json" is written
    // as "active.json.new" first.
    auto aside = path;
    aside += ".new";
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    {
        // The stream's scope ends before the rename, so the file is closed by then. A failed write
        // returns early and leaves the old file in place.
        std::ofstream out(aside, std::ios::trunc);
        out << writeJson(json, true) << '\n';
        out.flush();
        if (!out) {
            Log::warning("remote configuration: cannot write " + aside.string());
            return;
        }
    }
    std::filesystem::rename(aside, path, error);
    if (error) Log::warning("remote configuration: cannot replace " + path.string() + ": " + error.message());
}

}  // namespace engine
