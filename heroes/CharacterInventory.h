#pragma once
// The hub's shared list of hero records. It holds what the asset configures; the game adds
// nothing to it.

#include "data/CharacterInstanceSave.h"
#include "engine/state/SharedList.h"

namespace RPG::Scripts {

class CharacterInventory : public engine::SharedList<CharacterInstanceSave> {};

}  // namespace RPG::Scripts
