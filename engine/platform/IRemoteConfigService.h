#pragma once
// The remote configuration service. Every asynchronous result continues on the main thread,
// in a later frame than the call that asked for it. Values are read from the active set
// (what the last activation made active), else from the registered defaults.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/data/EnumNames.h"
#include "engine/platform/ConfigValue.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOutOfDate, UnavailableOther };

enum class FetchTaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    DateTime throttledEndTime;
    DateTime fetchTime;
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Replaces the defaults; takes effect at once.
    virtual void setDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults) = 0;
    // Zero maximum age: always ask the server.
    virtual void fetch(TimeSpan maxCacheAge, std::function<void(FetchTaskStatus)> done) = 0;
    // Makes the fetched values active in a later frame; reads before then see the old ones.
    virtual void activate() = 0;
    virtual ConfigValue getValue(std::string_view key) const = 0;
    virtual ConfigInfo info() const = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::DependencyStatus, Available, UnavailableDisabled, UnavailableMissing, UnavailableOutOfDate,
                  UnavailableOther);
ENGINE_ENUM_NAMES(engine::FetchFailureReason, Unknown, Throttled, Error);
ENGINE_ENUM_NAMES(engine::LastFetchStatus, Success, Failure, Pending);
ENGINE_ENUM_NAMES(engine::FetchTaskStatus, Completed, Faulted, Canceled);
