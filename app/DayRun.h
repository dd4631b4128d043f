#pragma once
// One day of the scripted player, played in this process on the save store it opened. The
// device clock is 09:00 of the day (the game clock's offset stays 0), the game manager loads
// what the last day saved, and the player does what the home screens let a player do, one
// step per loop of the game, in the order of Steps(): each step is one function that looks
// at the screens and presses what a player would press. A loop is added by adding its step.
//
// One line per action ("day 2: bought Energy for 50 Gem"); after the steps, the summary line
// (chapter, coins, gems, energy, hero levels, items). Before the steps the journal is checked
// against the loaded record: a difference stops the day (status 4).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

class GlobalVariables;
namespace engine {
class SceneObject;
}

namespace Trovek::App {

struct DaySettings {
    int day = 1;  // from 1
    uint32_t seed = 1;
    // A victory refunds its energy, so a player that keeps winning is stopped here.
    int chapterLimit = 6;
    // Frames per chapter at most; -1 for none.
    int chapterFrames = -1;
    // A duel lasts until the boss falls (most of an hour of game time): the day gives it up
    // from the pause menu after this many frames; -1 for none. Mine levels count as chapters.
    int duelFrames = 3600;
    // The process kills itself (SIGKILL) right after this many actions; -1 never (tests).
    int killAfter = -1;
    std::function<void(const std::string&)> print;
};

class DayRun {
public:
    struct Step {
        const char* name;
        void (*play)(DayRun& day);
    };
    // The day's loops, in the order they are played.
    static const std::vector<Step>& Steps();
    static engine::DateTime DayStart(int day);

    explicit DayRun(DaySettings settings);
    ~DayRun();
    DayRun(const DayRun&) = delete;
    DayRun& operator=(const DayRun&) = delete;

    // 0 when the day was played; 4 when the journal did not match the record.
    int run();

    // For the steps.
    const DaySettings& settings() const { return settings_; }
    GlobalVariables& hub() const { return *hub_; }
    void action(const std::string& line);
    void note(const std::string& line) const;
    // Frames of the world at 60 per second, the wall clock advancing with them.
    void frames(int n);
    // Frames until `done` holds, at most `seconds` of them; whether it held.
    bool waitFor(const std::function<bool()>& done, double seconds);
    // The copy of a content template opened this day (made on first use); null when the
    // content has none.
    engine::SceneObject* screen(const char* templateName);
    // Taps the reward popup's claim while it shows, until the grants are in.
    void claimPopup();
    int actions() const { return actions_; }
    std::string SummaryLine() const;

private:
    DaySettings settings_;
    GlobalVariables* hub_ = nullptr;
    int actions_ = 0;
    std::vector<std::pair<std::string, engine::SceneObject*>> screens_;
};

}  // namespace Trovek::App
