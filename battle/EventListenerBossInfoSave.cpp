/*
 * Registers the boss-record listener as a kind; SharedEventListener supplies its behaviour.
 */
#include "battle/EventListenerBossInfoSave.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(Trovek::EventListenerBossInfoSave);
