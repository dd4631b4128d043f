#pragma once

#include "engine/data/EnumNames.h"

// Self: a new projectile starts with an empty ignore list; Original: it takes the original
// root's.
enum class ProjectileImpactIgnoreSyncMode { Self = 0, Original = 1 };
ENGINE_ENUM_NAMES(ProjectileImpactIgnoreSyncMode, Self, Original);
