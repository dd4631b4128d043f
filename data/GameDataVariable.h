#pragma once
// The shared variable that owns the save record for the whole run. Its configured value is
// the starting record of a new player; the game manager replaces the run-time value once,
// at start, with the stored record (or a deep copy of the configured one), and every
// change notification of it saves the record.

#include "data/GameData.h"
#include "engine/state/SharedVariable.h"

class GameDataVariable : public engine::SharedVariable<GameData> {};
