/*
 * Converts Unix seconds to device local time and provides a routine that reports, through its
 * callback, that no time request was made.
 */
#include "framework/TimeExtension.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

engine::DateTime TimeExtension::UnixTimeStampToDateTime(double seconds) {
    // The offset is read without reference to the timestamp being converted.
    const engine::TimeSpan offset = engine::World::current().deviceClock().utcOffset();
    return engine::DateTime::unixEpoch().addSeconds(seconds).toLocal(offset);
}

engine::Routine TimeExtension::GetNetTime(
    std::function<void(const std::string& result, const std::string& error)> callback) {
    const std::string address = timeServiceHost + TimeServicePath;
    engine::Log::info("GetNetTime: " + address);
    // Calling an empty std::function would throw, so a missing callback is skipped.
    if (callback) callback("", "no network service: " + address + " was not requested");
    co_return;
}
