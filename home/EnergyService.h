#pragma once
// Energy regeneration in the data model: one unit per configured interval of the game clock
// (TrovekUtility::Now), up to the cap, also while the game was closed. The counter on screen
// only shows the result; anything that tests the energy (starting a battle) recalculates
// first, so it never reads a stale count.
//
// Rules kept from the design: the fraction of a unit earned at a gain is dropped (the next
// unit comes a whole interval after it), and the time of the last gain does not move while
// the energy is at the cap, so after a spend that time counts at once. Mended: a clock set
// back re-bases the time of the last gain to now (no gain, no countdown stuck above a full
// interval), and a gain never goes above the cap.

#include "engine/core/DateTime.h"

class GameData;

struct EnergyState {
    int held = 0;          // whole units in the main inventory, after any gain
    double curEnergy = 0;  // held plus the fraction earned towards the next unit
    int maxEnergy = 0;
    float remainSeconds = 0;  // to the next unit; 0 at or above the cap
    int added = 0;            // units this recalculation added

    int CurrentEnergy() const;
    bool full() const { return CurrentEnergy() >= maxEnergy; }
};

class EnergyService {
public:
    // Seconds per unit: the configured interval, or 1 when it is 0 or less.
    static double timePerEnergy();
    static int MaxEnergy();
    // The save record the energy lives in; null before the game manager has one.
    static GameData* PlayerData();

    // Adds the whole units earned since the save record's lastTimeEnergy (one grant through
    // the game manager, which saves the record with the new time) and returns the state. A
    // call made while one runs (the grant's inventory notice reaches the counter, which asks
    // again) only reads the state.
    static EnergyState Recalculate(engine::DateTime now);
    static EnergyState Recalculate();

private:
    inline static bool running_ = false;
};
