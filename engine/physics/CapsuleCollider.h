#pragma once
// Capsule along a local axis (0 X, 1 Y, 2 Z): `height` is the full length, caps included;
// a height below twice the radius makes a sphere.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    WorldShape worldShape() const override {
        const int axis = direction >= 0 && direction <= 2 ? direction : 1;
        const Vector3 s = transform().lossyScale();
        const float along = std::fabs(s[axis]);
        const float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
        const float r = radius * across;
        const float half = std::max(height * along * 0.5f - r, 0.0f);
        Vector3 unit;
        unit[axis] = 1.0f;
        const Vector3 dir = transform().rotation() * unit;
        const Vector3 c = transform().transformPoint(center);
        return WorldShape::capsule(c - dir * half, c + dir * half, r);
    }

    static void describe(FieldList<CapsuleCollider>& f);
};

}  // namespace engine
