#pragma once
// How a modifier applies to a stat, and the layers that order modifiers.

#include "engine/data/EnumNames.h"

enum class StatModType { Flat = 100, PercentAdd = 200, PercentMult = 300 };

enum class StatCalculatorLayerMode { Early = 0, Normal = 1, Final = 2, Custom = 3 };

ENGINE_ENUM_NAMES(StatModType, Flat, PercentAdd, PercentMult);
ENGINE_ENUM_NAMES(StatCalculatorLayerMode, Early, Normal, Final, Custom);
