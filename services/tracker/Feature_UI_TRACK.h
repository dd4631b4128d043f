/*
 * Carries a button click as an analytics record that ToParameters turns into an event name and its
 * set fields.
 */
#pragma once
// "ui_track": A button of the interface clicked.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_UI_TRACK {
    enum class ACTION_TYPE { NONE = 0, _action = 1 };
    enum class ACTION_NAME { NONE = 0, _click = 1 };

    // Neither enumeration defaults to its one real member, so a record with only button_name set
    // sends that single pair; the action and its type must be set to appear.
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    std::string placement{};
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string button_name{};

    Parameters ToParameters(std::string& eventName) const {
        eventName = "ui_track";
        ParameterList list;
        list.member("action_type", action_type)
            .text("placement", placement)
            .member("action_name", action_name)
            .text("button_name", button_name);
        return list.take();
    }
};

}  // namespace PerformanceTracker

ENGINE_ENUM_NAMES(PerformanceTracker::Feature_UI_TRACK::ACTION_TYPE, NONE, _action);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_UI_TRACK::ACTION_NAME, NONE, _click);
