// The physics kinds content can name: colliders and the body marker.

#include "engine/data/Fields.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// The four concrete colliders below do not list isTrigger themselves: each names Collider as its
// base, so a field meant for all of them is described here once.
void Collider::describe(FieldList<Collider>& f) { f.field("isTrigger", &Collider::isTrigger); }

void SphereCollider::describe(FieldList<SphereCollider>& f) {
    f.base<Collider>();
    f.field("center", &SphereCollider::center);
    // A local size: placeSphere multiplies it by the largest absolute scale component, so 0.5
    // under a scale of (1, -3, 2) becomes 1.5 in the world.
    f.field("radius", &SphereCollider::radius);
}

void BoxCollider::describe(FieldList<BoxCollider>& f) {
    f.base<Collider>();
    f.field("center", &BoxCollider::center);
    f.field("size", &BoxCollider::size);
}

void CapsuleCollider::describe(FieldList<CapsuleCollider>& f) {
    f.base<Collider>();
    f.field("center", &CapsuleCollider::center);
    f.field("radius", &CapsuleCollider::radius);
    f.field("height", &CapsuleCollider::height);
    f.field("direction", &CapsuleCollider::direction);
}

void MeshCollider::describe(FieldList<MeshCollider>& f) {
    f.base<Collider>();
    f.field("meshBounds", &MeshCollider::meshBounds);
}

// No base call here, since PhysicsBody derives straight from Component and not from Collider.
void PhysicsBody::describe(FieldList<PhysicsBody>& f) { f.field("isKinematic", &PhysicsBody::isKinematic); }

}  // namespace engine

// These lines stand outside the namespace, hence the qualified types; the quoted names leave the
// namespace out.
ENGINE_KIND_NAMED(engine::Collider, "Collider");
ENGINE_KIND_NAMED(engine::SphereCollider, "SphereCollider");
ENGINE_KIND_NAMED(engine::BoxCollider, "BoxCollider");
ENGINE_KIND_NAMED(engine::CapsuleCollider, "CapsuleCollider");
ENGINE_KIND_NAMED(engine::MeshCollider, "MeshCollider");
ENGINE_KIND_NAMED(engine::PhysicsBody, "PhysicsBody");
