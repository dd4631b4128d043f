/*
 * Small helpers that create children and change one aspect of a Transform. The position setters
 * read the current local position, replace some components and write the whole vector back, so the
 * rest keep their values. The rotation helpers replace the rotation outright instead of adding to
 * it.
 */
#include "framework/TransformExtension.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "framework/VectorExtension.h"

engine::SceneObject& TransformExtension::AddChild(engine::Transform& transform, std::string name) {
    return engine::SceneObject::create(std::move(name), transform);
}

void TransformExtension::setLocalPosition2D(engine::Transform& transform, const engine::Vector2& point) {
    transform.localPosition({point.x, point.y, transform.localPosition().z});
}

void TransformExtension::setLocaPosX(engine::Transform& transform, float value) {
    engine::Vector3 p = transform.localPosition();
    p.x = value;
    transform.localPosition(p);
}

void TransformExtension::setLocaPosY(engine::Transform& transform, float value) {
    engine::Vector3 p = transform.localPosition();
    p.y = value;
    transform.localPosition(p);
}

void TransformExtension::setLocaPosZ(engine::Transform& transform, float value) {
    engine::Vector3 p = transform.localPosition();
    p.z = value;
    transform.localPosition(p);
}

void TransformExtension::RotationDirect(engine::Transform& transform, const engine::Vector3& direction) {
    // z is dropped, so only the x and y of the direction count; RotationLocalDirect does the same
    // relative to the parent.
    transform.rotation(engine::Quaternion::lookRotation({direction.x, direction.y, 0}));
}

void TransformExtension::RotationLocalDirect(engine::Transform& transform, const engine::Vector3& direction) {
    transform.localRotation(engine::Quaternion::lookRotation({direction.x, direction.y, 0}));
}

void TransformExtension::RotationDirect2D(engine::Transform& transform, const engine::Vector2& direction, int facing) {
    // facing is the angle in degrees subtracted from the direction's own: direction (0, 1) is 90
    // degrees, so facing 90 gives no rotation and facing 0 gives 90.
    const float degrees = std::atan2(direction.y, direction.x) * engine::math::Rad2Deg - static_cast<float>(facing);
    transform.rotation(engine::Quaternion::euler(0, 0, degrees));
}

void TransformExtension::TranposeAroundLocal2D(engine::Transform& transform, const engine::Vector2& pivot, float angle) {
    const engine::Vector3 local = transform.localPosition();
    // The radius is the present distance to the pivot, measured in the parent's space like the
    // pivot itself; z is carried over untouched.
    const float radius = engine::Vector2::distance({local.x, local.y}, pivot);
    const engine::Vector2 moved = VectorExtension::Rotate2DAround({local.x, local.y}, pivot, radius, angle);
    transform.localPosition({moved.x, moved.y, local.z});
}
