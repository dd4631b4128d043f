#pragma once
// Sphere around a local centre; the radius grows with the largest scale component.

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
        centre = transform().transformPoint(center);
        r = radius * maxAbsScale();
        return true;
    }

    static void describe(FieldList<SphereCollider>& f);
};

}  // namespace engine
