#pragma once
// A designer record of one formation entry; nothing reads it while the game runs.

#include <memory>

#include "data/CharacterInstanceSave.h"
#include "engine/math/Vector3.h"

class CharacterFormationElement {
public:
    std::shared_ptr<CharacterInstanceSave> character = std::make_shared<CharacterInstanceSave>();
    engine::Vector3 pos;
    int quantity = 1;

    static void describe(engine::FieldList<CharacterFormationElement>& f) {
        f.field("character", &CharacterFormationElement::character);
        f.field("pos", &CharacterFormationElement::pos);
        f.field("quantity", &CharacterFormationElement::quantity);
    }
};
