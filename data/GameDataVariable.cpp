/*
 * Registers the variable that owns the save record as a kind.
 */
#include "data/GameDataVariable.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(GameDataVariable);
