#pragma once
// 2D and 3D vector helpers. Angles are in degrees.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/Pos.h"

class VectorExtension {
public:
    // The point at `angle` degrees clockwise from +y on the circle of `radius` around
    // center (sine and cosine in double precision). The first argument is not used.
    static engine::Vector2 Rotate2DAround(const engine::Vector2& point, const engine::Vector2& center, float radius,
                                          float angle);
    // Compass angle of the vector: 0 up, 90 right, 180 down, 270 left.
    static float Angle(const engine::Vector2& vector);
    // The vector turned counter-clockwise.
    static engine::Vector2 Rotate(const engine::Vector2& vector, float degrees);
    // (point.x, point.y, vector.z).
    static engine::Vector3 insert(const engine::Vector3& vector, const engine::Vector2& point);
    // The coordinates truncated toward zero (saturating at the int range; NaN gives 0).
    static Pos ConvetPos(const engine::Vector2& vector);
    // The point `distance` from `from` towards `to`; `from` itself when the two coincide.
    static engine::Vector3 changeDestinationByDirection(const engine::Vector3& from, const engine::Vector3& to,
                                                        float distance);
};
