/*
 * Makes sure the ability and equipment modules both sit on the fighter's object; a module already
 * there is kept, so running the step again adds no second one.
 */
#include "combat/fighter/CharacterEquipmentConfig.h"

#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/CharacterEquipmentController.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void CharacterEquipmentConfig::SetUp(engine::SceneObject& object) {
    object.getOrAddComponent<CharacterAbilityController>();
    object.getOrAddComponent<CharacterEquipmentController>();
}

void CharacterEquipmentConfig::describe(engine::FieldList<CharacterEquipmentConfig>& f) {
    f.base<CharacterBaseComponent>();
}

ENGINE_KIND(CharacterEquipmentConfig);
