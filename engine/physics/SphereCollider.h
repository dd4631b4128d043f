#pragma once
// Sphere around a local centre; the radius grows with the largest scale component.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformPlace.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    WorldShape worldShape() const override {
        Vector3 c;
        float r = 0;
        worldSphere(c, r);
        return WorldShape::sphere(c, r);
    }
    bool worldSphere(Vector3& centre, float& r) const override {
        placeSphere(centre, r);
        return true;
    }
    // worldSphere's answer, inline where the contact search reads it for every sphere at every step.
    __attribute__((always_inline)) void placeSphere(Vector3& centre, float& r) const {
        // At the origin (+0 on every axis) the point is the transform's world position:
        // placeOf gives its bits without working out the matrix, which the step never reads.
        const Transform& t = transform();
        const bool origin = (std::bit_cast<uint32_t>(center.x) | std::bit_cast<uint32_t>(center.y) |
                             std::bit_cast<uint32_t>(center.z)) == 0;
        centre = origin ? placeOf(t) : t.transformPoint(center);
        // A top-level scale is its own lossy scale.
        const Vector3 s = t.parent() ? t.lossyScale() : t.localScale();
        r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }

    static void describe(FieldList<SphereCollider>& f);
};

}  // namespace engine
