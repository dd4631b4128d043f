/*
 * Holds only the kind's registration, as the class adds no fields.
 */
#include "combat/fighter/AIMoveToTarget.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(AIMoveToTarget);
