/*
 * Registers the blank rule as a kind, with no fields of its own.
 */
#include "data/inventory/NoItem.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(NoItem);
