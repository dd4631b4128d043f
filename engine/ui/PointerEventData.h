#pragma once
// What a pointer event tells its handler: where the pointer is and was pressed, what lies
// under it, and which objects took the press and the drag.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Graphic;

// One pointer hit, topmost first in a hit list.
struct RaycastResult {
    Ref<SceneObject> object;   // the object of the graphic that was hit
    Ref<Graphic> graphic;
    Ref<Camera> camera;        // the camera of the hit canvas; absent for overlays
    Vector2 screenPosition;
    Vector3 worldPosition;
    float distance = 0.0f;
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

    // The camera of the canvas the press (or the current hit) was on; null for overlays.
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
