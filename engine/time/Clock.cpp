#include "engine/time/Clock.h"

#include <ctime>

namespace engine {
namespace {

// Unix seconds and the local offset at that moment, from the C library's time zone rules.
struct LocalNow {
    std::chrono::system_clock::time_point at;
    long offsetSeconds;
};

LocalNow localNow() {
    LocalNow n{std::chrono::system_clock::now(), 0};
    std::time_t t = std::chrono::system_clock::to_time_t(n.at);
    std::tm local{};
    localtime_r(&t, &local);
    n.offsetSeconds = local.tm_gmtoff;
    return n;
}

}  // namespace

DateTime SystemDeviceClock::now() const {
    LocalNow n = localNow();
    const double unix = std::chrono::duration<double>(n.at.time_since_epoch()).count();
    DateTime utc = DateTime::fromUnixSeconds(unix);
    return utc.toLocal(TimeSpan::fromSeconds(static_cast<double>(n.offsetSeconds)));
}

TimeSpan SystemDeviceClock::utcOffset() const {
    return TimeSpan::fromSeconds(static_cast<double>(localNow().offsetSeconds));
}

}  // namespace engine
