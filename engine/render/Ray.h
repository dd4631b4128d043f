#pragma once
// A half-line from an origin along a unit direction: camera picking and physics raycasts.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    // The direction is normalised; a zero direction stays zero.
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 getPoint(float distance) const { return origin + direction * distance; }

    // Distance along the ray to the plane through `point` with `normal`; false when the ray is
    // parallel to the plane or the plane lies behind the origin.
    bool intersectPlane(const Vector3& point, const Vector3& normal, float& distance) const {
        const float denom = Vector3::dot(normal, direction);
        if (denom > -1e-7f && denom < 1e-7f) return false;
        distance = Vector3::dot(point - origin, normal) / denom;
        return distance >= 0.0f;
    }
};

}  // namespace engine
