/*
 * Makes the weapon family a data kind without fields of its own.
 */
#include "data/inventory/WeaponClassItem.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(WeaponClassItem);
