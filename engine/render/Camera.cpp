/*
 * Converts points between world space, a 0..1 viewport and screen pixels, and finds cameras by
 * walking the current world's components. The screen conversions are built on the viewport ones,
 * which take the view's half height from halfHeightAt and its half width from the aspect. Nothing
 * is cached, so results follow the screen size and the transform at the moment of the call.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/SceneRenderers.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : World::current().findObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    for (Camera* c : World::current().findObjectsOfType<Camera>())
        if (c->enabled() && (c->isMain || c->sceneObject().compareTag(MainCameraTag))) return c;
    return nullptr;
}

Camera* Camera::byName(std::string_view name) {
    for (Camera* c : World::current().findObjectsOfType<Camera>())
        if (c->enabled() && c->sceneObject().name() == name) return c;
    return nullptr;
}

void Camera::onEnable() { SceneRenderers::instance().add(*this); }

void Camera::onDisable() {
    // find() may give null, and then there is no list to leave.
    if (SceneRenderers* list = SceneRenderers::find()) list->remove(*this);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A view without height counts as square instead of dividing by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The scale is fixed at one, so a scaled camera object does not stretch distances in camera
    // space.
    return Matrix4x4::trs(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

float Camera::halfHeightAt(float distance) const {
    if (orthographic) return orthographicSize;
    return distance * std::tan(fieldOfView * 0.5f * math::Deg2Rad);
}

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    const Vector3 v = transform().rotation().inverse() * (world - transform().position());
    float z = v.z;
    // In perspective the half height shrinks to 0 at the camera's own plane, so the divisor is
    // held at 1e-7 there while the returned z keeps its real value. With a field of view of 60, a
    // point 10 ahead and 5.77 up has halfH 5.77, so its viewport y is 1, the top edge.
    const float halfH = orthographic ? orthographicSize : halfHeightAt(std::fabs(z) < 1e-7f ? 1e-7f : z);
    const float halfW = halfH * aspect();
    return {v.x / halfW * 0.5f + 0.5f, v.y / halfH * 0.5f + 0.5f, z};
}

Vector3 Camera::viewportToWorldPoint(const Vector3& viewport) const {
    const float halfH = halfHeightAt(viewport.z);
    const float halfW = halfH * aspect();
    const Vector3 v((viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z);
    return transform().position() + transform().rotation() * v;
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    const Vector3 vp = worldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return viewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::screenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform().forward());
    // A second point one unit deeper gives the direction through the pixel. Orthographic rays are
    // parallel, so the forward axis was enough above.
    const Vector3 farther = screenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farther - nearPoint);
}

}  // namespace engine
