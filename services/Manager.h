#pragma once
// The app manager: the analytics-ready flag, the platform toast for the platform services,
// a parameterless analytics log and a play-time counter.
//
// The first Manager created is the instance and survives scene loads; a later one is left
// alone, neither the instance nor destroyed (unlike the ad service, whose later copies
// destroy themselves, and the remote configuration holder, where the last one wins).
//
// Preference: "time_play" (int, seconds of game time played in total).

#include <string_view>

#include "engine/scene/Component.h"

class Manager : public engine::Component {
public:
    inline static engine::Ref<Manager> instance;

    // Set once the analytics service's dependencies are available; never cleared.
    bool analyticsIsReady = false;
    int startTimePlay = 0;  // whole seconds of game time
    int timePlay = 0;       // the total last written by SaveTimePlay

    // The platform's short toast over the current screen; needs no instance.
    static void ShowMessage(std::string_view text);
    // A parameterless analytics event, once analytics is ready; before, nothing (and nothing
    // is kept for later).
    void LogAnalyticsEvent(std::string_view name);
    // Adds the whole seconds of game time since startTimePlay to "time_play", keeps the total
    // in timePlay and starts the next span now. Logs "TimePLay :" and the total.
    void SaveTimePlay();

    void onCreate() override;
};
