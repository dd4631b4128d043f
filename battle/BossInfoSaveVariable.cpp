/*
 * Registers the shared boss-duel record variable with the engine's kinds.
 */
#include "battle/BossInfoSaveVariable.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(Trovek::BossInfoSaveVariable);
