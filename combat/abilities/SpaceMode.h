#pragma once
// Where an ability's graphic (or a projectile spawner) hangs: the world, the ability
// object, the owner fighter, or the owner's model.

#include "engine/data/EnumNames.h"

enum class SpaceMode { Free = 0, Local = 1, Owner = 2, OwnerModel = 3 };
ENGINE_ENUM_NAMES(SpaceMode, Free, Local, Owner, OwnerModel);
