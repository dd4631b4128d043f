/*
 * Turns calls from the game into filled feature records and passes each one to
 * TrackerManager::LogEvent. The level methods share levelRecord for the common fields, and the
 * three ways a battle can end go through sendEnd, which also reads the public static battle state:
 * startLevel, useBooster and isViewAds. Callers therefore have to set that state before they
 * report an end. The loading-screen pair shares timeStart in the same way, so StartLoadScreen has
 * to come before EndLoadScreen.
 */
#include "services/AppEventTrackerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "services/tracker/Feature_BOOSTER_TRACK.h"
#include "services/tracker/Feature_HARD_CURRENCY.h"
#include "services/tracker/Feature_LEVEL_TRACK.h"
#include "services/tracker/Feature_LOADING_SCREEN.h"
#include "services/tracker/Feature_SOFT_CURRENCY.h"
#include "services/tracker/Feature_UI_TRACK.h"
#include "services/tracker/TrackerManager.h"

namespace Ixel::Pellora {
namespace {

using PerformanceTracker::TrackerManager;
using Level = PerformanceTracker::Feature_LEVEL_TRACK;

// Truncated toward zero, as a decimal number.
std::string wholeSeconds(double seconds) {
    // Written as a negated comparison so that NaN gives "0" too, along with zero and negative
    // spans.
    if (!(seconds > 0)) return "0";
    // The cap stays below the 64-bit maximum of about 9.22e18, since converting a larger double to
    // an integer is undefined. 59.9 becomes "59".
    return std::to_string(static_cast<std::int64_t>(std::min(seconds, 9.0e18)));
}

// The fields shared by all level events. Callers add the action type and name, and whatever else
// their event carries.
Level levelRecord(std::string_view mode, int level) {
    Level record;
    record.step = "0";
    record.mode = std::string(mode);
    record.level = std::to_string(level);
    return record;
}

// The end of a battle, whichever way it ended.
void sendEnd(std::string_view mode, int level, Level::ACTION_TYPE type, Level::ACTION_NAME name, Level::RESULT result) {
    // Reads the timer and both flags at the moment of the call, so resetting them for the next
    // battle has to wait until after it.
    Level record = levelRecord(mode, level);
    record.action_type = type;
    record.action_name = name;
    record.duration = wholeSeconds(AppEventTrackerManager::startLevel);
    record.is_use_booster = AppEventTrackerManager::useBooster ? Level::IS_USE_BOOSTER::_1 : Level::IS_USE_BOOSTER::_0;
    record.result = result;
    record.is_view_ads = AppEventTrackerManager::isViewAds ? Level::IS_VIEW_ADS::_1 : Level::IS_VIEW_ADS::_0;
    TrackerManager::LogEvent(record);
}

engine::DateTime deviceNow() { return engine::World::current().deviceClock().now(); }

using Booster = PerformanceTracker::Feature_BOOSTER_TRACK;

// Fields common to using and buying a booster; value is left for BuyBooster to fill.
Booster boosterRecord(Booster::ACTION_NAME action, std::string_view name) {
    Booster record;
    record.action_name = action;
    record.action_type = Booster::ACTION_TYPE::_action;
    record.booster_name = std::string(name);
    record.placement = "Game";
    return record;
}

}  // namespace

// Carries no duration, booster or ads fields, as those describe a battle already under way.
void AppEventTrackerManager::PushLevelStart(std::string_view mode, int level) {
    Level record = levelRecord(mode, level);
    record.action_type = Level::ACTION_TYPE::_start;
    record.action_name = Level::ACTION_NAME::_start;
    TrackerManager::LogEvent(record);
}

void AppEventTrackerManager::PushLevelComplete(std::string_view mode, int level) {
    sendEnd(mode, level, Level::ACTION_TYPE::_end, Level::ACTION_NAME::_end, Level::RESULT::_win);
}

void AppEventTrackerManager::PushLevelFail(std::string_view mode, int level) {
    sendEnd(mode, level, Level::ACTION_TYPE::_end, Level::ACTION_NAME::_end, Level::RESULT::_lose);
}

void AppEventTrackerManager::PushLevelSurender(std::string_view mode, int level) {
    // Reported as an action with no result rather than as an end, but still with the duration and
    // both flags.
    sendEnd(mode, level, Level::ACTION_TYPE::_action, Level::ACTION_NAME::_surrender, Level::RESULT::NONE);
}

void AppEventTrackerManager::PushLevelRevive(bool isAds, std::string_view mode, int level) {
    Level record = levelRecord(mode, level);
    record.action_type = Level::ACTION_TYPE::_action;
    record.action_name = Level::ACTION_NAME::_revive;
    // The time played up to the revive. The timer is only read here, so a later end event still
    // counts from the battle's start.
    record.duration = wholeSeconds(startLevel);
    record.revive_type = isAds ? "ADS" : "Cash";
    TrackerManager::LogEvent(record);
}

void AppEventTrackerManager::Currency(int value, std::string_view placement, std::string_view currencyType) {
    // Leaving here also means that the sign tests below only have to tell earned from spent.
    if (value == 0) return;
    // Only logs; the event is still built and sent.
    if (placement.empty()) engine::Log::error("Error");

    // Widened first: the absolute value of the lowest int does not fit in an int.
    const std::string amount = std::to_string(value < 0 ? -std::int64_t{value} : std::int64_t{value});
    const std::string where(placement);
    // An exact, case-sensitive match: "coin" would take the other branch and go out as hard
    // currency.
    if (currencyType == "Coin") {
        using Soft = PerformanceTracker::Feature_SOFT_CURRENCY;
        Soft record;
        record.currency = "Coin";
        record.value = amount;
        record.action_type = Soft::ACTION_TYPE::_action;
        record.group_placement = where;
        // The direction lives only in the action name, because the amount has lost its sign: -50
        // goes out as value "50" with _out.
        record.action_name = value > 0 ? Soft::ACTION_NAME::_in : Soft::ACTION_NAME::_out;
        record.placement = where;
        TrackerManager::LogEvent(record);
    } else {
        using Hard = PerformanceTracker::Feature_HARD_CURRENCY;
        Hard record;
        record.group_placement = where;
        record.action_name = value > 0 ? Hard::ACTION_NAME::_in : Hard::ACTION_NAME::_out;
        record.placement = where;
        record.action_type = Hard::ACTION_TYPE::_action;
        record.value = amount;
        // The caller's currency name is passed on unchanged, whatever it is.
        record.currency = std::string(currencyType);
        TrackerManager::LogEvent(record);
    }
}

void AppEventTrackerManager::StartLoadScreen() {
    // Stamped before the event is sent, so the time spent sending counts as loading time.
    timeStart = deviceNow();
    PerformanceTracker::Feature_LOADING_SCREEN record;
    record.action_name = PerformanceTracker::Feature_LOADING_SCREEN::ACTION_NAME::_start;
    TrackerManager::LogEvent(record);
}

void AppEventTrackerManager::EndLoadScreen() {
    PerformanceTracker::Feature_LOADING_SCREEN record;
    // If the device clock was set back during loading the span is negative, and wholeSeconds
    // reports "0".
    record.duration = wholeSeconds((deviceNow() - timeStart).totalSeconds());
    record.action_name = PerformanceTracker::Feature_LOADING_SCREEN::ACTION_NAME::_end;
    TrackerManager::LogEvent(record);
}

void AppEventTrackerManager::UseBooster(std::string_view nameBooster) {
    // The flag stays set after this call, so later end events report a booster as used until a
    // caller clears it.
    useBooster = true;
    TrackerManager::LogEvent(boosterRecord(Booster::ACTION_NAME::_out, nameBooster));
}

void AppEventTrackerManager::BuyBooster(std::string_view nameBooster, int quantity) {
    Booster record = boosterRecord(Booster::ACTION_NAME::_in, nameBooster);
    // Written as given, with no check for zero or a negative quantity.
    record.value = std::to_string(quantity);
    TrackerManager::LogEvent(record);
}

void AppEventTrackerManager::ClickButton(std::string_view placement, std::string_view nameButton) {
    using Ui = PerformanceTracker::Feature_UI_TRACK;
    Ui record;
    record.action_type = Ui::ACTION_TYPE::_action;
    record.placement = std::string(placement);
    record.action_name = Ui::ACTION_NAME::_click;
    record.button_name = std::string(nameButton);
    TrackerManager::LogEvent(record);
}

}  // namespace Ixel::Pellora
