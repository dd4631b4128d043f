#pragma once
// The fighter kinds of category "Character", as filled from the database.

#include <string>

#include "combat/fighter/CharacterItem.h"
#include "data/GlobalCollection.h"

class CharacterCollection : public GlobalCollection<CharacterItem, CharacterCollection> {
public:
    std::string CategoryID() const override { return "Character"; }
};
