#pragma once
// The on-screen control an ability is driven by.

#include "engine/data/EnumNames.h"

enum class ControlType { NONE = 0, POINT = 1, TURN_ON_OFF = 2, PRESS_TRIGGER = 3, DIRECTION = 4 };
ENGINE_ENUM_NAMES(ControlType, NONE, POINT, TURN_ON_OFF, PRESS_TRIGGER, DIRECTION);
