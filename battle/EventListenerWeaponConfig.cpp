/*
 * Registers the weapon-configuration listener as a kind; SharedEventListener supplies its
 * behaviour.
 */
#include "battle/EventListenerWeaponConfig.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(Trovek::EventListenerWeaponConfig);
