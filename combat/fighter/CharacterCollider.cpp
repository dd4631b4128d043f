/*
 * Fits a physics collider to a fighter from configured values. SetUp picks the shape, and a
 * collider of that type already on the object is resized rather than doubled. Colliders of other
 * shapes stay as they are.
 */
#include "combat/fighter/CharacterCollider.h"

#include "engine/data/Kinds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

void CharacterCollider::SetUp(engine::SceneObject& object) {
    switch (colliderType) {
        // Fields the chosen shape has no use for are ignored: a sphere takes radius and center,
        // while height, size and mesh have no effect.
        case ColliderType::Sphere: {
            auto& c = object.getOrAddComponent<engine::SphereCollider>();
            c.radius = radius;
            c.center = center;
            break;
        }
        case ColliderType::Box: {
            auto& c = object.getOrAddComponent<engine::BoxCollider>();
            c.size = size;
            c.center = center;
            break;
        }
        case ColliderType::Capsule: {
            auto& c = object.getOrAddComponent<engine::CapsuleCollider>();
            c.radius = radius;
            c.height = height;
            c.center = center;
            break;
        }
        case ColliderType::Mesh: {
            auto& c = object.getOrAddComponent<engine::MeshCollider>();
            // Without a mesh the collider is still added and its bounds are left untouched.
            if (const engine::Mesh* m = mesh.get()) c.meshBounds = m->bounds();
            break;
        }
    }
}

void CharacterCollider::describe(engine::FieldList<CharacterCollider>& f) {
    f.base<CharacterBaseComponent>();
    f.field("colliderType", &CharacterCollider::colliderType);
    f.field("mesh", &CharacterCollider::mesh);
    f.field("radius", &CharacterCollider::radius);
    f.field("height", &CharacterCollider::height);
    f.field("size", &CharacterCollider::size);
    f.field("center", &CharacterCollider::center);
}

ENGINE_KIND(CharacterCollider);
