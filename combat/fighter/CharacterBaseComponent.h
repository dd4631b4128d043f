#pragma once
// A set-up step of a fighter kind: run once on the scene object of every new fighter the kind
// builds, after the fighter's stats are in place and before its modules are initialised.
// Steps are plain configured records listed by the kind (polymorphic, by kind name).

#include "engine/data/Fields.h"

namespace engine {
class SceneObject;
}

class CharacterBaseComponent {
public:
    virtual ~CharacterBaseComponent() = default;

    virtual void SetUp(engine::SceneObject& object) = 0;

    static void describe(engine::FieldList<CharacterBaseComponent>&) {}
};
