#pragma once
// Static utilities of the game layer:
// - the game clock: the device's local time plus a saved offset (the debug panel moves the
//   clock through the offset); every daily, weekly and timed feature asks it for the time;
// - the tutorial's current key and step, kept in the save store, with change notifications;
// - values one screen leaves for the next (mine level, boss variant and boss id, whether the
//   last battle was won or abandoned, the camera of the loading overlay). None of these is
//   saved.
//
// Save keys: "AdditionTime1" (double, seconds of the offset), "TutorialKey" (string, default
// "Equipment"), "TutorialStep" (int, default 0); in the preference store "IsRated" (int 0/1).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Signal.h"
#include "engine/core/TimeSpan.h"
#include "engine/render/Camera.h"

namespace Trovek {
class LevelElementData;
}

class TrovekUtility {
public:
    class Constant {
    public:
        // The tutorial keys, in this order.
        class Tutorial {
        public:
            static constexpr const char* Equipment = "Equipment";
            static constexpr const char* ChestLevel = "ChestLevel";
        };
    };

    // ---- Hand-over values ----
    static int LevelChallenge() { return levelChallenge_; }
    static void LevelChallenge(int value) { levelChallenge_ = value; }
    static bool IsWinGame() { return isWinGame_; }
    static void IsWinGame(bool value) { isWinGame_ = value; }
    static bool IsSurender() { return isSurender_; }
    static void IsSurender(bool value) { isSurender_ = value; }
    static int VarientBoss() { return varientBoss_; }
    static void VarientBoss(int value) { varientBoss_ = value; }
    static const std::string& BossSelect() { return bossSelect_; }
    static void BossSelect(std::string value) { bossSelect_ = std::move(value); }
    // Set by the home scene's camera while it is enabled; a weak handle.
    inline static engine::Ref<engine::Camera> GlobalCamera;

    // ---- Game clock ----
    // The device's local time plus the offset. An offset that would leave the calendar's
    // range is ignored (with one warning) so the clock never fails.
    static engine::DateTime Now();
    static engine::TimeSpan AdditionTime() { return _additionTime; }
    // Keeps the offset and saves its total seconds under "AdditionTime1" at once (a failed
    // write is logged).
    static void AdditionTime(engine::TimeSpan value);
    // Told after every change of the offset (what counts on the game clock refreshes).
    inline static engine::Signal<> OnChangeTime;
    // Week of the year of Now: weeks start on Monday, week 1 is the first week with at least
    // four days in the year; the last days of December stay in their own year (up to 53).
    static int CurrentWeekOfYear();

    static bool IsRated();
    static void IsRated(bool value);

    // ---- Tutorial ----
    // Read from the store on every call.
    static std::string TutorialKey();
    // A key other than the one last set in this run is logged, saved, and told to
    // OnChangeTutorialEvent, then OnChangeTutorialKeyEvent. The first set of a run always
    // goes through, even when the store already holds that key.
    static void TutorialKey(const std::string& value);
    static int TutorialStep();
    // Always saved; OnChangeTutorialEvent is told when the step differs from the one last
    // set in this run (0 at the start of a run).
    static void TutorialStep(int value);
    inline static engine::Signal<> OnChangeTutorialEvent;
    inline static engine::Signal<> OnChangeTutorialKeyEvent;
    // "Equipment", "ChestLevel".
    static const std::vector<std::string>& ListTutorialKey();

    // The chapter record at a 0-based index of the level data; null outside the chapters
    // (or without level data).
    static const Trovek::LevelElementData* GetCurrentZoneByIndex(int chapter);

    static void ShowToast(std::string_view) {}

    // Back to the state of a new run: offset, caches, hand-over values and listeners. For a
    // second run inside one process (tests).
    static void ResetRun();

private:
    inline static int levelChallenge_ = 0;
    inline static bool isWinGame_ = false;
    inline static bool isSurender_ = false;
    inline static int varientBoss_ = 0;
    inline static std::string bossSelect_;
    inline static engine::TimeSpan _additionTime;
    inline static std::vector<std::string> listTutorialKey;
    // Nothing set yet in this run.
    inline static std::optional<std::string> tutorialKey;
    inline static int tutorialStep = 0;
    inline static bool offsetWarned_ = false;
};
