/*
 * Ties a collider's registration with Physics to its enabling and disabling, and answers questions
 * about its object's body and scale.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Collider::Collider() : order_(World::current().nextSequence()) {}

PhysicsBody* Collider::attachedBody() const { return sceneObject().getComponentInParent<PhysicsBody>(true); }

void Collider::onEnable() {
    ++participation_;
    World::current().system<Physics>().add(*this);
}

void Collider::onDisable() {
    if (Physics* p = World::current().findSystem<Physics>()) p->remove(*this);
    // Physics::remove resets this too, but without a Physics system nothing else would, and
    // takesPart() would stay true.
    slot_ = -1;
}

float Collider::maxAbsScale() const {
    const Vector3 s = transform().lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace engine
