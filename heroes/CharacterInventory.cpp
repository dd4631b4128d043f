/*
 * Makes the hero record list known to the engine by kind.
 */
#include "heroes/CharacterInventory.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(RPG::Scripts::CharacterInventory);
