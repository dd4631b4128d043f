#pragma once
// The five states an ability runs through.

#include "engine/data/EnumNames.h"

enum class StateAbility { None = 0, Ready = 1, Preparing = 2, Playing = 3, Cooldown = 4 };
ENGINE_ENUM_NAMES(StateAbility, None, Ready, Preparing, Playing, Cooldown);
