#pragma once
// The emitter shape a projectile pattern applies. Setup writes every setting of the
// emitter's shape module but leaves the module's on/off switch alone.

#include "engine/data/EnumNames.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {
template <class T>
class FieldList;
class ParticleSystem;
}  // namespace engine

struct ShapeModuleConfigure {
    enum class ShapeType { Circle = 0, Cone = 1, ConeVolume = 2, Edge = 3 };

    ShapeType shapeType = ShapeType::Circle;
    float radius = 1;
    float radiusThickness = 1;  // 1 = the whole area emits
    float angle = 360;          // cone angle, degrees
    float arc = 360;            // degrees
    engine::ArcMode arcMode = engine::ArcMode::Random;
    float spread = 0;
    float speed = 1;
    float length = 0;
    engine::Vector3 rotation;   // degrees
    engine::Vector3 scale = engine::Vector3::one();
    engine::Vector3 position;

    static ShapeModuleConfigure Default();
    // Nothing emits from it: no radius, no thickness, no angle, no arc.
    static ShapeModuleConfigure Empty();

    // Edge becomes the single-sided edge; any value outside the list becomes a circle.
    static engine::ShapeType ToEmitterShape(ShapeType type);

    void Setup(engine::ParticleSystem& emitter) const;

    static void describe(engine::FieldList<ShapeModuleConfigure>& f);
};

ENGINE_ENUM_NAMES(ShapeModuleConfigure::ShapeType, Circle, Cone, ConeVolume, Edge);
