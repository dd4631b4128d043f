#pragma once
// Placement helpers on transforms: children, single coordinates and facing directions.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class TransformExtension {
public:
    // A new object of that name under the transform: local position 0, no rotation, scale 1.
    static engine::SceneObject& AddChild(engine::Transform& transform, std::string name);

    // Local position (point.x, point.y) with z unchanged.
    static void setLocalPosition2D(engine::Transform& transform, const engine::Vector2& point);
    static void setLocaPosX(engine::Transform& transform, float value);
    static void setLocaPosY(engine::Transform& transform, float value);
    static void setLocaPosZ(engine::Transform& transform, float value);

    // World (or local) rotation looking along (direction.x, direction.y, 0).
    static void RotationDirect(engine::Transform& transform, const engine::Vector3& direction);
    static void RotationLocalDirect(engine::Transform& transform, const engine::Vector3& direction);

    // World rotation about the z axis by the direction's angle from +x, in degrees, minus
    // facing (the degrees the art already faces; 90 for art drawn facing up).
    static void RotationDirect2D(engine::Transform& transform, const engine::Vector2& direction, int facing = 90);

    // Moves the local position onto the circle around pivot through its current position,
    // at the compass angle given (degrees clockwise from +y); z unchanged.
    static void TranposeAroundLocal2D(engine::Transform& transform, const engine::Vector2& pivot, float angle);
};
