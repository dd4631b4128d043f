#pragma once
// A camera: projection settings and the conversions between world points, screen pixels and
// rays. Nothing renders headless; canvases, pointer input and physics picking use these.
//
// Screen space: pixels, (0, 0) at the bottom left, (Screen::width(), Screen::height()) at
// the top right; a screen point's z is the distance in front of the camera along its
// forward axis. The camera looks along its transform's +Z.

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    bool orthographic = false;
    float orthographicSize = 5.0f;   // half the view height in world units
    float fieldOfView = 60.0f;       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;              // draw order among cameras
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask = -1;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, in fractions of the screen
    // Counts as the main camera even without the "MainCamera" tag.
    bool isMain = false;

    // Active, enabled cameras of the loaded scenes in hierarchy order.
    static std::vector<Camera*> allCameras();
    // The first active, enabled camera tagged "MainCamera" or flagged isMain; null when none.
    static Camera* main();
    // The first active, enabled camera whose object has this name; null when none.
    static Camera* byName(std::string_view name);

    Rect pixelRect() const;
    float aspect() const;

    Vector3 worldToScreenPoint(const Vector3& world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 viewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen point (z ignored).
    Ray screenPointToRay(const Vector3& screen) const;
    Ray screenPointToRay(const Vector2& screen) const { return screenPointToRay(Vector3(screen)); }

    // World to camera space (camera at the origin looking along +Z, no scale).
    Matrix4x4 worldToCameraMatrix() const;
    // Half the view's height in world units at this distance in front of the camera.
    float halfHeightAt(float distance) const;

    // Lists the camera with the world's SceneRenderers while enabled.
    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<Camera>& f);

private:
    friend class SceneRenderers;
    int sceneSlot_ = -1;
};

}  // namespace engine
