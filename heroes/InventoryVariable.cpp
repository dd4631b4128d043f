/*
 * Registers the shared inventory variable as an engine kind and adds no behaviour.
 */
#include "heroes/InventoryVariable.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(InventoryVariable);
