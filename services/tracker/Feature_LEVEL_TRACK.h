/*
 * Carries one moment of a battle as an analytics record. One struct serves all the moments, so the
 * fields that do not apply stay empty or NONE, and ToParameters leaves them out of the list.
 */
#pragma once
// "level_track": Progress of a battle: start, end, surrender, revive.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_LEVEL_TRACK {
    // _start and _end exist in both action enumerations under different numbers (_start is 2 here
    // and 4 in ACTION_NAME), so a number must not be carried from one to the other.
    enum class ACTION_TYPE { NONE = 0, _action = 1, _start = 2, _end = 3 };
    enum class ACTION_NAME { NONE = 0, _end = 1, _surrender = 2, _revive = 3, _start = 4 };
    // The digit in the name is not the value: _0 is 2, and 0 is NONE. A false cast to this type
    // would become NONE and vanish from the event, so choose the member explicitly.
    enum class IS_USE_BOOSTER { NONE = 0, _1 = 1, _0 = 2 };
    enum class RESULT { NONE = 0, _win = 1, _lose = 2 };
    // Numbered like IS_USE_BOOSTER: "no" is _0, value 2, and differs from "not stated".
    enum class IS_VIEW_ADS { NONE = 0, _1 = 1, _0 = 2 };

    std::string step{};
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string lose_reason{};
    std::string mode{};
    std::string revive_reason{};
    std::string duration{};
    IS_USE_BOOSTER is_use_booster = IS_USE_BOOSTER::NONE;
    std::string level{};
    RESULT result = RESULT::NONE;
    std::string revive_type{};
    IS_VIEW_ADS is_view_ads = IS_VIEW_ADS::NONE;
    std::string progress{};

    Parameters ToParameters(std::string& eventName) const {
        eventName = "level_track";
        ParameterList list;
        list.text("step", step)
            .member("action_type", action_type)
            .member("action_name", action_name)
            .text("lose_reason", lose_reason)
            .text("mode", mode)
            .text("revive_reason", revive_reason)
            .text("duration", duration)
            .member("is_use_booster", is_use_booster)
            .text("level", level)
            .member("result", result)
            .text("revive_type", revive_type)
            .member("is_view_ads", is_view_ads)
            .text("progress", progress);
        return list.take();
    }
};

}  // namespace PerformanceTracker

ENGINE_ENUM_NAMES(PerformanceTracker::Feature_LEVEL_TRACK::ACTION_TYPE, NONE, _action, _start, _end);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_LEVEL_TRACK::ACTION_NAME, NONE, _end, _surrender, _revive, _start);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_LEVEL_TRACK::IS_USE_BOOSTER, NONE, _1, _0);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_LEVEL_TRACK::RESULT, NONE, _win, _lose);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_LEVEL_TRACK::IS_VIEW_ADS, NONE, _1, _0);
