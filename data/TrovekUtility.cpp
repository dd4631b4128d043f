/*
 * Holds the game layer's shared run state in static members, with no object to create. The clock
 * adds an in-memory offset to the device time on every call. Tutorial getters read the save store,
 * while the setters compare with what this run last set, so the two can differ until the first
 * set. A static initialiser at the end registers ResetRun with the world's reset.
 */
#include "data/TrovekUtility.h"

#include "battle/LevelData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"

engine::DateTime TrovekUtility::Now() {
    const engine::DateTime device = engine::World::current().deviceClock().now();
    try {
        return device.add(_additionTime);
    } catch (const engine::ArgumentError&) {
        // The clock is asked often, so a bad offset is reported once, until a new offset or a
        // reset clears the flag.
        if (!offsetWarned_) {
            offsetWarned_ = true;
            engine::Log::warning("TrovekUtility: the clock offset " + _additionTime.toString() +
                                 " leaves the calendar; the device time is used");
        }
        return device;
    }
}

void TrovekUtility::AdditionTime(engine::TimeSpan value) {
    // Memory comes first: if the save below fails, the new offset still holds for this run.
    _additionTime = value;
    offsetWarned_ = false;
    // Runs in the game manager's start-up, which must go on to load the record.
    try {
        engine::SaveStore::current().save("AdditionTime1", value.totalSeconds());
    } catch (const std::exception& e) {
        engine::Log::error(std::string("TrovekUtility: the clock offset could not be saved: ") + e.what());
    }
    // Outside the try, so listeners hear of the change even after a failed save, and Now already
    // answers with the new offset.
    OnChangeTime.invoke();
}

int TrovekUtility::CurrentWeekOfYear() { return engine::weekOfYearFirstFourDayMonday(Now()); }

bool TrovekUtility::IsRated() { return engine::PreferenceStore::current().getInt("IsRated", 0) == 1; }

void TrovekUtility::IsRated(bool value) { engine::PreferenceStore::current().setInt("IsRated", value ? 1 : 0); }

std::string TrovekUtility::TutorialKey() {
    return engine::SaveStore::current().load("TutorialKey", std::string(Constant::Tutorial::Equipment));
}

void TrovekUtility::TutorialKey(const std::string& value) {
    // Compares with this run's copy, not the store; an unset optional never matches.
    if (tutorialKey && *tutorialKey == value) return;
    engine::Log::info(value);
    tutorialKey = value;
    engine::SaveStore::current().save("TutorialKey", value);
    // Copy and store are both updated before this, so a listener reads the new key, and setting
    // the same key again from a listener returns early.
    OnChangeTutorialEvent.invoke();
    OnChangeTutorialKeyEvent.invoke();
}

int TrovekUtility::TutorialStep() { return engine::SaveStore::current().load("TutorialStep", 0); }

void TrovekUtility::TutorialStep(int value) {
    // Taken before the overwrite for the comparison below. With 3 already in the store, the first
    // set to 3 still notifies, because the run starts at 0.
    const int previous = tutorialStep;
    tutorialStep = value;
    engine::SaveStore::current().save("TutorialStep", value);
    if (value != previous) OnChangeTutorialEvent.invoke();
}

const std::vector<std::string>& TrovekUtility::ListTutorialKey() {
    // Filled on first use and again after ResetRun, which empties the very list callers hold by
    // reference.
    if (listTutorialKey.empty()) listTutorialKey = {Constant::Tutorial::Equipment, Constant::Tutorial::ChestLevel};
    return listTutorialKey;
}

const Trovek::LevelElementData* TrovekUtility::GetCurrentZoneByIndex(int chapter) {
    const auto levels = Trovek::LevelData::Instance();
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (!levels || chapter < 0 || static_cast<size_t>(chapter) >= levels->zones.size()) return nullptr;
    return &levels->zones[static_cast<size_t>(chapter)];
}

// Touches memory only; the saved offset, key and step stay in the stores. Listeners must subscribe
// again afterwards.
void TrovekUtility::ResetRun() {
    levelChallenge_ = 0;
    isWinGame_ = false;
    isSurender_ = false;
    varientBoss_ = 0;
    bossSelect_.clear();
    GlobalCamera = nullptr;
    _additionTime = engine::TimeSpan::zero();
    listTutorialKey.clear();
    tutorialKey.reset();
    tutorialStep = 0;
    offsetWarned_ = false;
    OnChangeTutorialEvent.clear();
    OnChangeTutorialKeyEvent.clear();
    OnChangeTime.clear();
}

namespace {
// A new world is a new run for the hand-over values too.
[[maybe_unused]] const bool runReset = (engine::World::onReset(&TrovekUtility::ResetRun), true);
}  // namespace
