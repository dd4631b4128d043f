#pragma once
// The free list of one fighter id: dead fighters of that kind waiting to be reused. A fighter
// in use is never in it, and no fighter is in it twice. Entries are weak: a fighter destroyed
// with its battle scene reads absent and is dropped at the next look-up.

#include <memory>
#include <vector>

#include "data/CharacterInstanceSave.h"
#include "engine/scene/Object.h"

class Character;

using CharacterFreeList = std::vector<engine::Ref<Character>>;

class CharacterPoolElement {
public:
    // The record whose characterID keys the element (a copy of the first one built).
    std::shared_ptr<CharacterInstanceSave> data;
    std::shared_ptr<CharacterFreeList> characterInstance;
};
