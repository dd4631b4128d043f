#pragma once
// Fighter set-up step: the weight below which harmful effects are ignored.
#include "combat/fighter/CharacterBaseComponent.h"

class BlockEffect : public CharacterBaseComponent {
public:
    float blockEffect = 0;
    void SetUp(engine::SceneObject& object) override;
    static void describe(engine::FieldList<BlockEffect>& f);
};
