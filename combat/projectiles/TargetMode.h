/*
 * Lists the rules for choosing a target, with fixed values and registered names.
 */
#pragma once
// How a target finder chooses.

#include "engine/data/EnumNames.h"

enum class TargetMode { Nearest = 0, LowestHealth = 1, HighestHealth = 2, Farthest = 3, Random = 4, Myself = 5 };
ENGINE_ENUM_NAMES(TargetMode, Nearest, LowestHealth, HighestHealth, Farthest, Random, Myself);
