#pragma once

#include "engine/data/EnumNames.h"

// Manual: the emitter is built from settings; Template: it is an instance of a template.
enum class SpawnerMode { Manual = 0, Template = 1 };
ENGINE_ENUM_NAMES(SpawnerMode, Manual, Template);
