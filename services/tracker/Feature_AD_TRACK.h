/*
 * Carries one step of a rewarded ad as an analytics record, with every field empty or NONE until
 * it is set. TrackerManager::LogEvent can take it, and calls ToParameters for the event name and
 * the list only while analytics is ready.
 */
#pragma once
// "ad_track": One step of a rewarded ad: request, load, show, click and their failures.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_AD_TRACK {
    enum class ACTION_NAME { NONE = 0, _request = 1, _load = 2, _load_fail = 3, _show = 4, _show_fail = 5, _click = 6 };

    std::string network_error_info{};
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string placement{};
    std::string ad_source{};
    std::string status_internet{};
    std::string ad_platform{};
    std::string mediation_error_info{};
    std::string ad_format{};
    std::string ad_unit_name{};

    Parameters ToParameters(std::string& eventName) const {
        eventName = "ad_track";
        ParameterList list;
        // With action_name _load, placement "Slot" and the rest untouched, the list holds two
        // pairs: "action_name" and then "placement". The order of these calls is the order sent.
        list.text("network_error_info", network_error_info)
            .member("action_name", action_name)
            .text("placement", placement)
            .text("ad_source", ad_source)
            .text("status_internet", status_internet)
            .text("ad_platform", ad_platform)
            .text("mediation_error_info", mediation_error_info)
            .text("ad_format", ad_format)
            .text("ad_unit_name", ad_unit_name);
        return list.take();
    }
};

}  // namespace PerformanceTracker

// Without a name here, member() would send the number instead.
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_AD_TRACK::ACTION_NAME, NONE, _request, _load, _load_fail, _show, _show_fail, _click);
