#pragma once
// How an emitter built from settings fires: its bursts and its shape. Only bursts emit; the
// emission rates are set to zero.

#include <vector>

#include "combat/projectiles/Burst.h"
#include "combat/projectiles/ShapeModuleConfigure.h"

struct PatternSpawn {
    std::vector<Burst> burst;
    bool shapeModule = true;  // apply `shape`; off switches the emitter's shape module off
    ShapeModuleConfigure shape = ShapeModuleConfigure::Default();

    bool ShapeModule() const { return shapeModule; }
    void ShapeModule(bool value) { shapeModule = value; }

    void Setup(engine::ParticleSystem& emitter) const;

    static void describe(engine::FieldList<PatternSpawn>& f);
};
