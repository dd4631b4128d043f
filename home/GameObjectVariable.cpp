/*
 * Registers the shared scene-object variable with the engine as a kind.
 */
#include "home/GameObjectVariable.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(GameObjectVariable);
