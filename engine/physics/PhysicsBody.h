#pragma once
// Marks the moving side of a contact. There are no dynamics: game code moves every body
// through its transform, so a body only records that it is kinematic.

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

class PhysicsBody final : public Component {
public:
    bool isKinematic = false;

    static void describe(FieldList<PhysicsBody>& f);
};

}  // namespace engine
