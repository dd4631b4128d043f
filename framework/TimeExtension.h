#pragma once

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/time/Routine.h"

class TimeExtension {
public:
    // The time service the game would ask for the current time; nothing calls it yet.
    inline static std::string timeServiceHost = "http://localhost";
    static constexpr const char* TimeServicePath = "/TimeAPI/GetCurrentTime";

    // 1970-01-01 00:00:00 UTC plus the seconds, in the device's local time.
    static engine::DateTime UnixTimeStampToDateTime(double seconds);

    // A routine (start it with Component::startRoutine) that logs the request address and
    // answers the callback with (result, error). The engine has no network layer, so no
    // request goes out: the callback gets an empty result and an error text at once.
    static engine::Routine GetNetTime(std::function<void(const std::string& result, const std::string& error)> callback);
};
