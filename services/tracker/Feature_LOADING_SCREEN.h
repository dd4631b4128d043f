/*
 * Carries one end of a loading screen as an analytics record that ToParameters turns into an event
 * name and its set fields.
 */
#pragma once
// "loading_screen": A loading screen's start and end.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_LOADING_SCREEN {
    // _end comes before _start in number, so the values do not follow time.
    enum class ACTION_NAME { NONE = 0, _end = 1, _start = 2 };

    std::string duration{};
    ACTION_NAME action_name = ACTION_NAME::NONE;

    Parameters ToParameters(std::string& eventName) const {
        eventName = "loading_screen";
        ParameterList list;
        list.text("duration", duration)
            .member("action_name", action_name);
        return list.take();
    }
};

}  // namespace PerformanceTracker

ENGINE_ENUM_NAMES(PerformanceTracker::Feature_LOADING_SCREEN::ACTION_NAME, NONE, _end, _start);
