/*
 * Looks up a hero's blueprint by walking the game database's blueprint items, and registers the
 * kind with its fields.
 */
#include "heroes/HeroBluePrintItem.h"

#include "combat/fighter/CharacterItem.h"
#include "data/GameDatabase.h"
#include "engine/data/Kinds.h"

HeroBluePrintItem* HeroBluePrintItem::Of(std::string_view heroID) {
    auto database = GameDatabase::Instance();
    if (!database) return nullptr;
    // A blueprint without a mainHero is skipped, so it can never match, whatever id is asked for.
    for (HeroBluePrintItem* item : database->GetItems<HeroBluePrintItem>())
        if (const CharacterItem* hero = item->mainHero.get(); hero && hero->ID == heroID) return item;
    return nullptr;
}

void HeroBluePrintItem::describe(engine::FieldList<HeroBluePrintItem>& f) {
    f.base<RPG::Scripts::Inventory::BaseItem>();
    f.field("mainHero", &HeroBluePrintItem::mainHero);
}

ENGINE_KIND(HeroBluePrintItem);
