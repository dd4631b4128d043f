#pragma once
// A collider's shape placed in the world, and the exact tests between shapes that contacts,
// overlaps and ray casts use. Touching counts as overlapping.

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

struct WorldShape {
    enum class Kind { Sphere, Box, Capsule };

    Kind kind = Kind::Sphere;
    Vector3 center;             // sphere and box centre; capsule midpoint
    float radius = 0.0f;        // sphere and capsule
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box, unit
    Vector3 halfExtents;        // box, along axes
    Vector3 segmentA, segmentB; // capsule core segment

    static WorldShape sphere(const Vector3& center, float radius);
    static WorldShape box(const Vector3& center, const Vector3 axes[3], const Vector3& halfExtents);
    static WorldShape capsule(const Vector3& a, const Vector3& b, float radius);

    // Axis-aligned box around the shape.
    Bounds bounds() const;
    // The point of the shape nearest to p; p itself when inside.
    Vector3 closestPoint(const Vector3& p) const;

    static bool overlap(const WorldShape& a, const WorldShape& b);
    bool overlapsSphere(const Vector3& centre, float r) const { return overlap(*this, sphere(centre, r)); }

    // Distance along a unit direction to the first surface point within maxDistance; a ray
    // that starts inside the shape does not hit it. Returns false on a miss.
    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
};

}  // namespace engine
