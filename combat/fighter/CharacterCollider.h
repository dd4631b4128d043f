#pragma once
// Set-up step: gets or adds one collider of the chosen shape on the fighter and sizes it.

#include "combat/fighter/CharacterBaseComponent.h"
#include "engine/data/EnumNames.h"
#include "engine/render/Mesh.h"
#include "engine/math/Vector3.h"

enum class ColliderType { Sphere = 0, Box = 1, Mesh = 2, Capsule = 3 };
ENGINE_ENUM_NAMES(ColliderType, Sphere, Box, Mesh, Capsule);

class CharacterCollider : public CharacterBaseComponent {
public:
    ColliderType colliderType = ColliderType::Sphere;
    // A mesh collider stands in by this mesh's local bounds.
    engine::Ref<engine::Mesh> mesh;
    float radius = 1;
    float height = 1;
    engine::Vector3 size = engine::Vector3::one();
    engine::Vector3 center = engine::Vector3::zero();

    void SetUp(engine::SceneObject& object) override;

    static void describe(engine::FieldList<CharacterCollider>& f);
};
