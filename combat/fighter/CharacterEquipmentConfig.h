#pragma once
// Set-up step: gives the fighter its equipment module (and the ability module the equipment
// adds weapons' abilities to), each got or added.

#include "combat/fighter/CharacterBaseComponent.h"

class CharacterEquipmentConfig : public CharacterBaseComponent {
public:
    void SetUp(engine::SceneObject& object) override;

    static void describe(engine::FieldList<CharacterEquipmentConfig>& f);
};
