#pragma once
// Sphere around a local centre; the radius grows with the largest scale component.

#include <bit>
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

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
        // At the origin (+0 on every axis) the point is the transform's kept world position,
        // worked out by the same product.
        const Transform& t = transform();
        const bool origin = (std::bit_cast<uint32_t>(center.x) | std::bit_cast<uint32_t>(center.y) |
                             std::bit_cast<uint32_t>(center.z)) == 0;
        centre = origin ? t.position() : t.transformPoint(center);
        r = radius * maxAbsScale();
        return true;
    }

    static void describe(FieldList<SphereCollider>& f);
};

}  // namespace engine
