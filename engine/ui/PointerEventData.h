#pragma once
// What a pointer event tells its handler: where the pointer is and was pressed, what lies
// under it, and which objects took the press and the drag.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Collider;
class Graphic;

// One pointer hit, topmost first in a hit list: a graphic, or (when no graphic is under the
// pointer) a collider seen through the main camera.
struct RaycastResult {
    Ref<SceneObject> object;   // the object of the graphic or collider that was hit
    Ref<Graphic> graphic;
    Ref<Collider> collider;    // set for hits in the world
    Ref<Camera> camera;        // the camera of the hit canvas (absent for overlays), or the main camera
    Vector2 screenPosition;
    Vector3 worldPosition;
    Vector3 worldNormal;       // the collider's surface normal at the hit; zero for graphics
    float distance = 0.0f;     // from the camera (graphics) or from the ray's start on the near plane
    int sortingOrder = 0;

    bool isValid() const { return object.get() != nullptr; }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;

    RaycastResult pointerCurrentRaycast;  // what is under the pointer now
    RaycastResult pointerPressRaycast;    // what was under it at the press

    Ref<SceneObject> pointerEnter;     // the object under the pointer (the hit itself, not its handler)
    Ref<SceneObject> pointerPress;     // the object that took the press (its handler object)
    Ref<SceneObject> rawPointerPress;  // the object hit at the press
    Ref<SceneObject> pointerDrag;      // the object that takes the drag

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;

    // The camera of the canvas the press (or the current hit) was on, null for overlays; the
    // main camera for a press on a collider.
    Camera* pressEventCamera() const { return pointerPressRaycast.camera.get(); }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.get(); }
    // Shorthand for the object under the pointer now.
    SceneObject* objectUnderPointer() const { return pointerCurrentRaycast.object.get(); }

    bool used() const { return used_; }
    void use() { used_ = true; }
    void reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace engine
