#pragma once
// Stand-in of the remote configuration service. The "server" is a set of values given in
// the configuration file or by code; without one a fetch fails with reason Error, as there
// is nothing to fetch from. Three value sets: the defaults (setDefaults), the fetched values
// and the active ones. activate() copies fetched to active in the next frame, so a read
// right after it still sees what was active before. The active set is kept in a file and
// read back at construction, as the real service keeps its activated values: what one
// launch fetched and activated, the next one reads.
//
// Reads take the active value, else the default, else none; the journal records where each
// read came from. Every asynchronous result comes on the main thread in the next frame.

#include <filesystem>
#include <map>
#include <optional>

#include "engine/data/CodecContext.h"
#include "engine/platform/IRemoteConfigService.h"
#include "engine/platform/MainThreadCompletions.h"
#include "engine/platform/ServiceJournal.h"

namespace engine {

class LocalRemoteConfig final : public IRemoteConfigService {
public:
    using Values = std::map<std::string, RemoteValue, std::less<>>;

    // How the next fetches end when a test forces it (by default the server decides).
    enum class FetchOutcome { Server, Success, FailureError, FailureThrottled, Pending, Canceled, Faulted };

    struct Settings {
        DependencyStatus dependencies = DependencyStatus::Available;
        std::optional<Values> server{};
        std::optional<std::filesystem::path> activeFile{};
    };

    LocalRemoteConfig() : LocalRemoteConfig(Settings{}) {}
    // Reads the active set from the file when there is one; a file that does not read is
    // reported and left out (the service starts with nothing active).
    explicit LocalRemoteConfig(Settings settings);

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void setDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults) override;
    void fetch(TimeSpan maxCacheAge, std::function<void(FetchTaskStatus)> done) override;
    void activate() override;
    ConfigValue getValue(std::string_view key) const override;
    ConfigInfo info() const override { return info_; }

    DependencyStatus dependencies() const { return settings_.dependencies; }

    // ---- Test controls ----
    void forceFetch(FetchOutcome outcome, DateTime throttledUntil = {});
    void setServer(std::optional<Values> values) { settings_.server = std::move(values); }
    void seedActive(Values values) { active_ = std::move(values); }
    const Values& active() const { return active_; }
    const ServiceJournal& journal() const { return journal_; }

    // A JSON number, text or null as a value; DataError naming the file and place otherwise.
    static RemoteValue valueFromJson(const Json& json, const std::string& file, const std::string& path);

private:
    void saveActive();

    Settings settings_;
    FetchOutcome forced_ = FetchOutcome::Server;
    DateTime throttledUntil_;
    Values defaults_;
    Values fetched_;
    Values active_;
    ConfigInfo info_;
    mutable ServiceJournal journal_;
    MainThreadCompletions completions_;
};

}  // namespace engine
