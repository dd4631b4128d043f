#include "combat/fighter/CharacterEquipmentConfig.h"

#include "engine/data/Kinds.h"

void CharacterEquipmentConfig::SetUp(engine::SceneObject& object) {
    if (AddEquipmentModule) AddEquipmentModule(object);
}

void CharacterEquipmentConfig::describe(engine::FieldList<CharacterEquipmentConfig>& f) {
    f.base<CharacterBaseComponent>();
}

ENGINE_KIND(CharacterEquipmentConfig);
