/*
 * Registers the shared date-time type as an engine kind.
 */
#include "home/DateTimeVariable.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(DateTimeVariable);
