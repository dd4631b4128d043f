/*
 * Carries a currency movement as an analytics record; the direction goes in action_name, the
 * amount and currency in texts, and ToParameters lists what was set.
 */
#pragma once
// "hard_currency": Gems (and any currency but coins) earned or spent.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_HARD_CURRENCY {
    enum class ACTION_NAME { NONE = 0, _in = 1, _out = 2 };
    enum class ACTION_TYPE { NONE = 0, _action = 1 };

    std::string group_placement{};
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string placement{};
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    std::string value{};
    std::string currency{};

    Parameters ToParameters(std::string& eventName) const {
        eventName = "hard_currency";
        ParameterList list;
        // With _in, value "5" and currency "Gem", three pairs go out: action_name, value,
        // currency. The unset action_type and both placements are absent, not blank.
        list.text("group_placement", group_placement)
            .member("action_name", action_name)
            .text("placement", placement)
            .member("action_type", action_type)
            .text("value", value)
            .text("currency", currency);
        return list.take();
    }
};

}  // namespace PerformanceTracker

// A member added to the enumeration needs its name here too, or its number is sent.
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_HARD_CURRENCY::ACTION_NAME, NONE, _in, _out);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_HARD_CURRENCY::ACTION_TYPE, NONE, _action);
