#pragma once
// Set-up step: gives the fighter its inventory owner, so the record's items bind to it.

#include "combat/fighter/CharacterBaseComponent.h"

class CharacterInventoryConfig : public CharacterBaseComponent {
public:
    void SetUp(engine::SceneObject& object) override;

    static void describe(engine::FieldList<CharacterInventoryConfig>& f);
};
