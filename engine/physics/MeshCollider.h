#pragma once
// A mesh stands in by its local bounds, as an oriented box; fighters need no more.

#include "engine/physics/BoxCollider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    // Local bounds of the shared mesh.
    Bounds meshBounds{Vector3::zero(), Vector3(0.5f, 0.5f, 0.5f)};

    WorldShape worldShape() const override {
        return BoxCollider::orientedBox(transform(), meshBounds.center, meshBounds.extents);
    }

    static void describe(FieldList<MeshCollider>& f);
};

}  // namespace engine
