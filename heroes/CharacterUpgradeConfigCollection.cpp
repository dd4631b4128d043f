/*
 * Makes the list of hero upgrade settings known by kind.
 */
#include "heroes/CharacterUpgradeConfigCollection.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(CharacterUpgradeConfigCollection);
