#pragma once
// Set-up step: gives the fighter its equipment module. The module belongs to the equipment
// layer, which installs how it is got or added (AddEquipmentModule); until then the step does
// nothing.

#include <functional>

#include "combat/fighter/CharacterBaseComponent.h"

class CharacterEquipmentConfig : public CharacterBaseComponent {
public:
    inline static std::function<void(engine::SceneObject&)> AddEquipmentModule;

    void SetUp(engine::SceneObject& object) override;

    static void describe(engine::FieldList<CharacterEquipmentConfig>& f);
};
