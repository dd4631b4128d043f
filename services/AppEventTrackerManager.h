#pragma once
// The game's analytics reporter: it fills the records of level progress, currency flow and
// loading screens and hands them to TrackerManager, which drops them until analytics is
// ready. Nothing comes back to the caller.
//
// Level events take the current battle mode's name ("Normal", "Boss", "Mine") and the
// current chapter from the caller, as the battle knows them; the duration is startLevel in
// whole seconds.

#include <string_view>

#include "engine/core/DateTime.h"

namespace Ixel::Pellora {

class AppEventTrackerManager {
public:
    // The battle timer: the battle sets it to 0 at its start and adds each frame's game time.
    inline static float startLevel = 0;
    inline static bool useBooster = false;  // sent as is_use_booster
    inline static bool isViewAds = false;   // sent as is_view_ads
    // Device time when the last loading screen started.
    inline static engine::DateTime timeStart;

    static void PushLevelStart(std::string_view mode, int level);
    static void PushLevelComplete(std::string_view mode, int level);
    static void PushLevelFail(std::string_view mode, int level);
    static void PushLevelSurender(std::string_view mode, int level);
    // isAds: revived by video ("ADS"), else paid ("Cash").
    static void PushLevelRevive(bool isAds, std::string_view mode, int level);

    // A signed amount of a currency earned (> 0) or spent (< 0) at a placement. 0 sends
    // nothing. "Coin" goes out as "soft_currency", every other currency as "hard_currency",
    // with the absolute amount. An empty placement logs "Error" and the event goes out
    // without its placement parameters.
    static void Currency(int value, std::string_view placement, std::string_view currencyType);

    static void StartLoadScreen();
    // The whole seconds of device time since StartLoadScreen.
    static void EndLoadScreen();

    static void UseBooster(std::string_view nameBooster);
    static void BuyBooster(std::string_view nameBooster, int quantity);
    static void ClickButton(std::string_view placement, std::string_view nameButton);
};

}  // namespace Ixel::Pellora
