/*
 * Registers the shared weapon-configuration variable as an engine kind.
 */
#include "battle/WeaponConfigVariable.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(Trovek::WeaponConfigVariable);
