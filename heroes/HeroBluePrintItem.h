#pragma once
// The blueprint of one hero, stacked in the main game inventory: unlocks and ascends pay in
// it. Every hero is expected to have one.

#include <string_view>

#include "data/inventory/BaseItem.h"
#include "engine/data/Fields.h"

class CharacterItem;

class HeroBluePrintItem : public RPG::Scripts::Inventory::BaseItem {
public:
    engine::Ref<CharacterItem> mainHero;

    // The first blueprint of the game database whose mainHero has that id; null when none.
    static HeroBluePrintItem* Of(std::string_view heroID);

    static void describe(engine::FieldList<HeroBluePrintItem>& f);
};
