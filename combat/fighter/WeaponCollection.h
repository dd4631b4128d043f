#pragma once
// The weapon items of category "Weapon", as filled from the database.

#include <string>

#include "combat/fighter/WeaponItem.h"
#include "data/GlobalCollection.h"

class WeaponCollection : public GlobalCollection<WeaponItem, WeaponCollection> {
public:
    std::string CategoryID() const override { return "Weapon"; }
};
