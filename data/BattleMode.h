#pragma once
// The mode of the battle being prepared or played. Dravon has no behaviour of its own.

#include "engine/data/EnumNames.h"

enum class BattleMode { Normal = 0, Boss = 1, Dravon = 2, Mine = 3 };
ENGINE_ENUM_NAMES(BattleMode, Normal, Boss, Dravon, Mine);
