#pragma once
// What an ability needs before it plays; only Target changes the state machine (a valid
// target becomes a condition of playing).

#include "engine/data/EnumNames.h"

enum class RequireInput { None = 0, Target = 1, TargetPoint = 2, Velocity = 3 };
ENGINE_ENUM_NAMES(RequireInput, None, Target, TargetPoint, Velocity);
