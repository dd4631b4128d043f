#pragma once
// Conversions between screen pixels, world points and rectangle-local points. A null camera
// means a screen-space overlay, where screen pixels are world units on the plane z = 0.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The ray through a screen point: the camera's, or straight along +Z for an overlay.
    static Ray screenPointToRay(const Camera* camera, const Vector2& screen);
    // The world point where that ray meets the rectangle's plane; false and (0, 0, 0) when
    // it misses (parallel, or the plane is behind the camera).
    static bool screenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen, const Camera* camera,
                                                   Vector3& world);
    // The same point in the rectangle's local space; false and (0, 0) when it misses.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen, const Camera* camera,
                                                   Vector2& local);
    static bool rectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen, const Camera* camera);
    // Through the camera, or (x, y) for an overlay.
    static Vector2 worldToScreenPoint(const Camera* camera, const Vector3& world);
    // The rectangle's bounds in screen pixels, through its root canvas's camera.
    static Rect screenRect(const RectTransform& rect);
};

}  // namespace engine
