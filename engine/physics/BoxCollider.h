#pragma once
// Box of a local size around a local centre, turned and scaled with its transform.

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    WorldShape worldShape() const override { return orientedBox(transform(), center, size * 0.5f); }

    static void describe(FieldList<BoxCollider>& f);

    // A box of local half extents around a local centre, placed by a transform.
    static WorldShape orientedBox(const Transform& t, const Vector3& localCenter, const Vector3& localHalfExtents) {
        const Quaternion q = t.rotation();
        const Vector3 s = t.lossyScale();
        const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
        const Vector3 h(std::fabs(s.x * localHalfExtents.x), std::fabs(s.y * localHalfExtents.y),
                        std::fabs(s.z * localHalfExtents.z));
        return WorldShape::box(t.transformPoint(localCenter), axes, h);
    }
};

}  // namespace engine
