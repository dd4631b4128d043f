#pragma once
// The ability items of category "Ability", as filled from the database.

#include <string>

#include "combat/abilities/AbilityItem.h"
#include "data/GlobalCollection.h"

class AbilityCollection : public GlobalCollection<AbilityItem, AbilityCollection> {
public:
    std::string CategoryID() const override { return "Ability"; }
};
