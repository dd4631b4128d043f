#pragma once
// What a fighter can be held in (states may be held several times at once) and the side it
// faces.

#include "engine/data/EnumNames.h"

enum class CharacterConditionStates { Normal = 0, Frozen = 1, Paused = 2, Dead = 3, Stun = 4, Slow = 5 };

// The model's scale x is |x| times the facing; NONE leaves it alone.
enum class FacingCharacter { LEFT = -1, RIGHT = 1, NONE = 0 };

ENGINE_ENUM_NAMES(CharacterConditionStates, Normal, Frozen, Paused, Dead, Stun, Slow);
ENGINE_ENUM_NAMES(FacingCharacter, LEFT, RIGHT, NONE);
