/*
 * Turns the time since the last gain into whole energy units, grants them through the game manager
 * and reports the resulting state. Everything rests on the record's lastTimeEnergy, which moves at
 * a grant or when the clock is behind it.
 */
#include "home/EnergyService.h"

#include <algorithm>
#include <cmath>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"

// Narrowing to float first lets a value a hair below a whole number, such as 2.9999999999, count
// as 3.
int EnergyState::CurrentEnergy() const { return static_cast<int>(std::floor(static_cast<float>(curEnergy))); }

double EnergyService::timePerEnergy() {
    const GameConfig* config = GameConfig::Instance().get();
    const float seconds = config ? config->energyRecoverSeconds : 0.0f;
    return seconds > 0 ? seconds : 1.0;
}

int EnergyService::MaxEnergy() {
    const GameConfig* config = GameConfig::Instance().get();
    return config ? config->maxEnergy : 0;
}

EnergyState EnergyService::Recalculate() { return Recalculate(TrovekUtility::Now()); }

GameData* EnergyService::PlayerData() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->Record() : nullptr;
}

EnergyState EnergyService::Recalculate(engine::DateTime now) {
    EnergyState state;
    state.maxEnergy = MaxEnergy();
    GlobalVariables* hub = GlobalVariables::Instance().get();
    GameData* record = PlayerData();
    if (!record) return state;
    const double interval = timePerEnergy();
    // A clock set back would hold every countdown at a full interval until it caught up.
    if (now < record->lastTimeEnergy) record->lastTimeEnergy = now;

    const int held = hub->Energy();
    double gained = (now - record->lastTimeEnergy).totalSeconds() / interval;
    // Held 18 of 20 with 5 intervals passed gains 2; held 25 gives -5, so nothing is granted.
    if (gained + held >= state.maxEnergy) gained = state.maxEnergy - held;
    if (gained >= 1 && !running_) {
        const int units = std::min(static_cast<int>(std::floor(static_cast<float>(gained))), state.maxEnergy - held);
        // Set before the grant, which saves the record; a nested call then also measures from now.
        record->lastTimeEnergy = now;
        running_ = true;
        try {
            GameManager::AddItem("Energy", "Currency", units, "Energy");
        } catch (...) {
            // Left set, the flag would block every later grant.
            running_ = false;
            throw;
        }
        running_ = false;
        state.added = hub->Energy() - held;
        gained = 0;  // the fraction earned at the gain is dropped
    }
    state.held = hub->Energy();
    state.curEnergy = state.held + std::max(0.0, gained);
    if (state.CurrentEnergy() < state.maxEnergy)
        state.remainSeconds = static_cast<float>((state.CurrentEnergy() - state.curEnergy + 1) * interval);
    return state;
}
