#pragma once

#include "engine/core/DateTime.h"

class TimeExtension {
public:
    // 1970-01-01 00:00:00 UTC plus the seconds, in the device's local time.
    static engine::DateTime UnixTimeStampToDateTime(double seconds);
};
