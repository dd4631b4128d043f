/*
 * Lists three targeting states with fixed values and registered names.
 */
#pragma once

#include "engine/data/EnumNames.h"

enum class TargetingStatus { NONE = 0, TARGETING = 1, MISSING = 2 };

ENGINE_ENUM_NAMES(TargetingStatus, NONE, TARGETING, MISSING);
