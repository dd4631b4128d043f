/*
 * Carries a booster movement as an analytics record that ToParameters turns into an event name and
 * a list of the fields that were set.
 */
#pragma once
// "booster_track": A booster used or bought.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_BOOSTER_TRACK {
    enum class ACTION_NAME { NONE = 0, _in = 1, _out = 2 };
    enum class ACTION_TYPE { NONE = 0, _action = 1 };

    ACTION_NAME action_name = ACTION_NAME::NONE;
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    std::string booster_name{};
    std::string placement{};
    std::string value{};
    std::string duration{};
    std::string progress{};

    // The name is written even when the list ends up empty, so an untouched record still yields a
    // named event.
    Parameters ToParameters(std::string& eventName) const {
        eventName = "booster_track";
        ParameterList list;
        // Amounts are texts: a value of "0" is not empty and is sent, while an unset one is left
        // out.
        list.member("action_name", action_name)
            .member("action_type", action_type)
            .text("booster_name", booster_name)
            .text("placement", placement)
            .text("value", value)
            .text("duration", duration)
            .text("progress", progress);
        return list.take();
    }
};

}  // namespace PerformanceTracker

ENGINE_ENUM_NAMES(PerformanceTracker::Feature_BOOSTER_TRACK::ACTION_NAME, NONE, _in, _out);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_BOOSTER_TRACK::ACTION_TYPE, NONE, _action);
