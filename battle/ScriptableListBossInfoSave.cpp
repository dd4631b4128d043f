/*
 * Registers the shared boss-duel record list as an engine kind.
 */
#include "battle/ScriptableListBossInfoSave.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(Trovek::ScriptableListBossInfoSave);
