/*
 * Carries a coin movement as an analytics record; ToParameters lists the set fields under its own
 * event name, apart from the other currencies.
 */
#pragma once
// "soft_currency": Coins earned or spent.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_SOFT_CURRENCY {
    // Has a single real member, so the field only tells a stated type from an unstated one.
    enum class ACTION_TYPE { NONE = 0, _action = 1 };
    enum class ACTION_NAME { NONE = 0, _in = 1, _out = 2 };

    std::string currency{};
    std::string value{};
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    std::string group_placement{};
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string placement{};

    Parameters ToParameters(std::string& eventName) const {
        eventName = "soft_currency";
        ParameterList list;
        // The currency leads here, whereas the hard currency record puts it last. Code reading the
        // list should go by key, not by position.
        list.text("currency", currency)
            .text("value", value)
            .member("action_type", action_type)
            .text("group_placement", group_placement)
            .member("action_name", action_name)
            .text("placement", placement);
        return list.take();
    }
};

}  // namespace PerformanceTracker

ENGINE_ENUM_NAMES(PerformanceTracker::Feature_SOFT_CURRENCY::ACTION_TYPE, NONE, _action);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_SOFT_CURRENCY::ACTION_NAME, NONE, _in, _out);
