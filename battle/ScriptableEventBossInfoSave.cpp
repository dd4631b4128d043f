/*
 * Registers the boss-duel record event as an engine kind.
 */
#include "battle/ScriptableEventBossInfoSave.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(Trovek::ScriptableEventBossInfoSave);
