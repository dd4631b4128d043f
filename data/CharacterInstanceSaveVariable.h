#pragma once
// A shared variable holding one fighter record: the hub's record of the hero in the running
// battle (a deep copy of the chosen hero's saved record, made when the battle is prepared).

#include "data/CharacterInstanceSave.h"
#include "engine/state/SharedVariable.h"

class CharacterInstanceSaveVariable : public engine::SharedVariable<CharacterInstanceSave> {};
