/*
 * Hands the variable type to ENGINE_KIND; it adds no members of its own.
 */
#include "heroes/SlotInventoryVariable.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(SlotInventoryVariable);
