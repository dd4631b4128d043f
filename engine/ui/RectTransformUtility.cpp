/*
 * Turns screen points into points on a rectangle's plane, and world points back into screen
 * points. A screen point becomes a ray, the ray is cut with the plane, and the hit is carried into
 * local space for the containment test; each step builds on the one before and passes a miss on as
 * false. screenRect goes the other way, projecting the corners one by one. Nothing is stored
 * between calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include <array>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::screenPointToRay(const Camera* camera, const Vector2& screen) {
    if (camera) return camera->screenPointToRay(screen);
    // Starting far down the z axis keeps every rectangle with z above -100000 in front of the ray.
    return Ray({screen.x, screen.y, -100000.0f}, Vector3::forward());
}

bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* camera, Vector3& world) {
    world = Vector3::zero();
    const Ray ray = screenPointToRay(camera, screen);
    const Transform& t = rect.transform();
    float distance = 0.0f;
    // The plane has no borders, so a point beside the rectangle still hits; dragging outside a
    // view relies on this.
    if (!ray.intersectPlane(t.position(), t.rotation() * Vector3::back(), distance)) return false;
    world = ray.getPoint(distance);
    return true;
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* camera, Vector2& local) {
    local = Vector2::zero();
    Vector3 world;
    if (!screenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const Vector3 s = rect.transform().lossyScale();
    // A rectangle scaled flat has no inside.
    if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) return false;
    // The hit lies on the rectangle's own plane, where local z is about 0, so x and y are enough.
    const Vector3 p = rect.transform().inverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                                        const Camera* camera) {
    Vector2 local;
    // The returned flag must be tested first: a miss leaves local at (0, 0), which a 100 × 100
    // rectangle with a centred pivot (-50 to 50) would contain.
    return screenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().contains(local);
}

Vector2 RectTransformUtility::worldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

Rect RectTransformUtility::screenRect(const RectTransform& rect) {
    const Camera* camera = nullptr;
    if (Canvas* canvas = rect.getComponentInParent<Canvas>(true)) {
        Canvas& root = canvas->rootCanvas();
        if (root.renderMode() != RenderMode::ScreenSpaceOverlay) camera = root.worldCamera();
    }
    const std::array<Vector3, 4> corners = rect.worldCorners();
    DrawQuad quad{};
    // Corners are projected separately because rotation or perspective can skew the outline. A
    // 100-pixel square turned by 45° gives bounds about 141 pixels wide.
    for (size_t i = 0; i < corners.size(); ++i) quad[i] = worldToScreenPoint(camera, corners[i]);
    return DrawList::boundsOf(quad);
}

}  // namespace engine
