/*
 * Describes one interaction with a playable ad as an analytics record. Its enumerations name who
 * acted on what and how, its texts hold the details, and ToParameters gathers the set ones under
 * one event name.
 */
#pragma once
// "playable_level": Engagement with a playable ad. Nothing fills it.

#include <string>

#include "services/tracker/IParametersConvert.h"

namespace PerformanceTracker {

struct Feature_PLAYABLE_LEVEL {
    // _false is 2 and NONE is 0, so a false answer is sent while an unset one is left out. A plain
    // cast from bool would lose the false.
    enum class USER_RETURN { NONE = 0, _true = 1, _false = 2 };
    enum class OBJECT { NONE = 0, _level_status = 1, _users_engagement = 2, _booster = 3, _conversion = 4, _ui = 5 };
    // Shares member names with other enumerations here, but not always their numbers:
    // _users_engagement is 2 in both this and OBJECT, while _end exists only in ACTION_TYPE.
    enum class ACTION_NAME { NONE = 0, _start = 1, _users_engagement = 2, _in = 3, _out = 4, _finish = 5, _click_conversion = 6, _first_click = 7, _click = 8, _show_screen = 9 };
    enum class ACTION_TYPE { NONE = 0, _action = 1, _end = 2 };
    enum class OPERATING_SYSTEM { NONE = 0, _android = 1, _ios = 2 };
    enum class RESULT { NONE = 0, _win = 1, _lose = 2 };

    std::string package_name{};
    USER_RETURN user_return = USER_RETURN::NONE;
    std::string screen{};
    // The leading underscore is part of the parameter's key too, since the key passed below is
    // "_object".
    OBJECT _object = OBJECT::NONE;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string playable_ad_id{};
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    OPERATING_SYSTEM operating_system = OPERATING_SYSTEM::NONE;
    std::string step{};
    std::string engagment_time{};
    std::string placement{};
    std::string value{};
    std::string booster_name{};
    RESULT result = RESULT::NONE;
    std::string button_name{};

    Parameters ToParameters(std::string& eventName) const {
        eventName = "playable_level";
        ParameterList list;
        // Keys are literals, separate from the field names: renaming a field leaves the event
        // unchanged, and changing a literal changes what is reported. Reordering these calls
        // reorders the list.
        list.text("package_name", package_name)
            .member("user_return", user_return)
            .text("screen", screen)
            .member("_object", _object)
            .member("action_name", action_name)
            .text("playable_ad_id", playable_ad_id)
            .member("action_type", action_type)
            .member("operating_system", operating_system)
            .text("step", step)
            .text("engagment_time", engagment_time)
            .text("placement", placement)
            .text("value", value)
            .text("booster_name", booster_name)
            .member("result", result)
            .text("button_name", button_name);
        // Moves the list out of the local builder, which is not used afterwards.
        return list.take();
    }
};

}  // namespace PerformanceTracker

// These registrations stand outside the namespace, hence the full names. Each enumeration needs
// its own.
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_PLAYABLE_LEVEL::USER_RETURN, NONE, _true, _false);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_PLAYABLE_LEVEL::OBJECT, NONE, _level_status, _users_engagement, _booster, _conversion, _ui);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_PLAYABLE_LEVEL::ACTION_NAME, NONE, _start, _users_engagement, _in, _out, _finish, _click_conversion, _first_click, _click, _show_screen);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_PLAYABLE_LEVEL::ACTION_TYPE, NONE, _action, _end);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_PLAYABLE_LEVEL::OPERATING_SYSTEM, NONE, _android, _ios);
ENGINE_ENUM_NAMES(PerformanceTracker::Feature_PLAYABLE_LEVEL::RESULT, NONE, _win, _lose);
