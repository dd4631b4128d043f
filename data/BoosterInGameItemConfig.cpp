/*
 * Builds a text key from an item's ID and a level, and describes both fields.
 */
#include "data/BoosterInGameItemConfig.h"

#include "engine/data/Kinds.h"

std::string BoosterInGameItemConfig::GetKey() const {
    // All configs without an item share one key per level.
    const RPG::Scripts::Inventory::BaseItem* held = item.get();
    return (held ? held->ID : std::string()) + "+" + std::to_string(level);
}

void BoosterInGameItemConfig::describe(engine::FieldList<BoosterInGameItemConfig>& f) {
    f.field("item", &BoosterInGameItemConfig::item);
    f.field("level", &BoosterInGameItemConfig::level);
}

ENGINE_KIND(BoosterInGameItemConfig);
