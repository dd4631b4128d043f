#pragma once
// An item at a level, keyed "ID+level" (a booster of the battle's shop).

#include <string>

#include "data/inventory/BaseItem.h"
#include "engine/data/Fields.h"

class BoosterInGameItemConfig {
public:
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    int level = 1;

    // The item's ID, "+", the level ("Sword+2"); "+2" without an item.
    std::string GetKey() const;

    static void describe(engine::FieldList<BoosterInGameItemConfig>& f);
};
