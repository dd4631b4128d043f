/*
 * Holds an emitter shape as plain values and copies it into a particle system's shape module. The
 * two factories supply ready-made records, and Setup translates the shape kind and overwrites the
 * rest field by field.
 */
#include "combat/projectiles/ShapeModuleConfigure.h"

#include "engine/data/Fields.h"
#include "engine/particles/ParticleSystem.h"

// These assignments match the member initialisers, so the result equals a freshly constructed
// record; a changed initialiser would not alter the four settings named here.
ShapeModuleConfigure ShapeModuleConfigure::Default() {
    ShapeModuleConfigure c;
    c.shapeType = ShapeType::Circle;
    c.arcMode = engine::ArcMode::Random;
    c.spread = 0;
    c.speed = 1;
    return c;
}

// Length, rotation, scale and position are left at their initialisers, so scale stays one rather
// than zero.
ShapeModuleConfigure ShapeModuleConfigure::Empty() {
    ShapeModuleConfigure c;
    c.shapeType = ShapeType::Circle;
    c.radius = 0;
    c.radiusThickness = 0;
    c.angle = 0;
    c.arc = 0;
    c.arcMode = engine::ArcMode::Random;
    c.spread = 0;
    c.speed = 1;
    return c;
}

// The two enums are matched by name, never by a numeric cast, so their values need not agree.
engine::ShapeType ShapeModuleConfigure::ToEmitterShape(ShapeType type) {
    switch (type) {
        case ShapeType::Cone: return engine::ShapeType::Cone;
        case ShapeType::ConeVolume: return engine::ShapeType::ConeVolume;
        case ShapeType::Edge: return engine::ShapeType::SingleSidedEdge;
        default: return engine::ShapeType::Circle;
    }
}

// Replaces any radius written earlier, so a stat-driven radius such as ShapeRadiusConfig's has to
// be applied after this.
void ShapeModuleConfigure::Setup(engine::ParticleSystem& emitter) const {
    engine::ShapeModule& s = emitter.shape;
    s.shapeType = ToEmitterShape(shapeType);
    s.angle = angle;
    s.arc = arc;
    s.arcMode = arcMode;
    // One mode setting drives both the arc and the radius; spread and speed are passed on for the
    // arc alone.
    s.radiusMode = arcMode;
    s.arcSpread = spread;
    s.arcSpeed = engine::MinMaxCurve(speed);
    s.rotation = rotation;
    s.scale = scale;
    s.position = position;
    s.length = length;
    s.radius = radius;
    s.radiusThickness = radiusThickness;
}

void ShapeModuleConfigure::describe(engine::FieldList<ShapeModuleConfigure>& f) {
    f.field("shapeType", &ShapeModuleConfigure::shapeType);
    f.field("radius", &ShapeModuleConfigure::radius);
    f.field("radiusThickness", &ShapeModuleConfigure::radiusThickness);
    f.field("angle", &ShapeModuleConfigure::angle);
    f.field("arc", &ShapeModuleConfigure::arc);
    f.field("arcMode", &ShapeModuleConfigure::arcMode);
    f.field("spread", &ShapeModuleConfigure::spread);
    f.field("speed", &ShapeModuleConfigure::speed);
    f.field("length", &ShapeModuleConfigure::length);
    f.field("rotation", &ShapeModuleConfigure::rotation);
    f.field("scale", &ShapeModuleConfigure::scale);
    f.field("position", &ShapeModuleConfigure::position);
}
