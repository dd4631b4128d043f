/*
 * Holds only the kind's registration; the decision itself is inline.
 */
#include "combat/fighter/AICheckDistance.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(AICheckDistance);
