#pragma once
// One analytics user property: its name is the member's name (member 0 included), with a
// text value. Nothing in the game sets one yet.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

enum class USER_PROPERTIES_TYPE {
    level_unlocked = 0,
    soft_currency_balance = 1,
    hard_currency_balance = 2,
    rewarded_ads_count = 3,
    internet_status = 4,
    device_memory = 5,
    frame_rate = 6,
};

struct USER_PROPERTIES {
    USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::level_unlocked;
    std::string value{};

    void ToUserProperties(std::string& name, std::string& outValue) const {
        const char* text = engine::enumName(user_properties);
        name = text ? text : std::to_string(static_cast<int>(user_properties));
        outValue = value;
    }
};

}  // namespace PerformanceTracker

ENGINE_ENUM_NAMES(PerformanceTracker::USER_PROPERTIES_TYPE, level_unlocked, soft_currency_balance,
                  hard_currency_balance, rewarded_ads_count, internet_status, device_memory, frame_rate);
