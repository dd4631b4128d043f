/*
 * Ensures the given object carries a CharacterInventory; the step describes no fields of its own.
 */
#include "combat/fighter/CharacterInventoryConfig.h"

#include "data/inventory/CharacterInventory.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void CharacterInventoryConfig::SetUp(engine::SceneObject& object) {
    // One already present is kept, so repeating the set-up adds no second.
    object.getOrAddComponent<RPG::Scripts::Inventory::CharacterInventory>();
}

void CharacterInventoryConfig::describe(engine::FieldList<CharacterInventoryConfig>& f) {
    f.base<CharacterBaseComponent>();
}

ENGINE_KIND(CharacterInventoryConfig);
