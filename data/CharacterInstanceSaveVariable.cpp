/*
 * Registers the shared variable of one fighter record as an engine kind.
 */
#include "data/CharacterInstanceSaveVariable.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(CharacterInstanceSaveVariable);
