/*
 * Registers the weapon configuration event as an engine kind.
 */
#include "battle/ScriptableEventWeaponConfig.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(Trovek::ScriptableEventWeaponConfig);
