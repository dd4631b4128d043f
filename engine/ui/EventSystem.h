#pragma once
// Pointer input for the user interface: hit tests and dispatch. A front end (or a test)
// feeds pointer presses, moves and releases at screen coordinates; each is handled at once.
//
// Hit test (topmost first): graphics that are active and enabled, take pointer hits, lie on
// a canvas with an enabled graphic raycaster and no disabled canvas above, contain the point
// in their rectangle, pass every mask and clip rectangle above them, pass their own alpha
// test, and are not under a canvas group that lets hits through (the walk up stops at a
// canvas that overrides sorting). Ordered by: overlay canvases above camera and world ones,
// then the sorting order of the canvas that sorts them (higher on top), then drawing order
// (later in the hierarchy on top).
//
// Routing: the press goes to the handler of pointer-down above the hit object (else the
// click handler); the drag to the drag handler above it. Up and click go to the object that
// took the press (click only when released over the same click handler and no drag began);
// begin-drag, drag and end-drag to the drag object, even when the pointer has left it.
// A drag begins once the pointer is `dragThreshold` pixels from the press point. When a
// drag begins on an object other than the pressed one, the pressed one gets its up and no
// click.
//
// Presses in the world: where no graphic is hit (a graphic without handlers still blocks),
// the pointer goes through the main camera: a ray from its near plane through the point
// (Camera::screenPointToRay), cast against the colliders on layers in the camera's culling
// mask, triggers included, as far as its far plane (Physics::raycast). The nearest collider
// is the hit, and its object is routed exactly like a graphic's: down, up, click and drags
// go to the handler components from the collider's object up. A collider without handlers
// above it takes the press and does nothing, as a blocking graphic does.

#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem final : public WorldSystem {
public:
    static EventSystem& current() { return World::current().system<EventSystem>(); }

    // Pixels the pointer must move from the press point before a drag begins.
    float dragThreshold = 10.0f;
    bool enabled = true;

    // Graphics under the point, topmost first.
    std::vector<RaycastResult> raycastAll(const Vector2& screen);
    // The nearest collider through the main camera; invalid without a camera or a hit.
    RaycastResult raycastWorld(const Vector2& screen);
    // What a pointer at this point presses: the topmost graphic, else the world hit.
    RaycastResult pointerTarget(const Vector2& screen);
    // The object of the topmost graphic hit; null when no graphic is hit.
    SceneObject* objectAt(const Vector2& screen);
    bool isPointerOverUI(const Vector2& screen) { return objectAt(screen) != nullptr; }

    void pointerDown(const Vector2& screen, int pointerId = 0);
    void pointerMove(const Vector2& screen, int pointerId = 0);
    void pointerUp(const Vector2& screen, int pointerId = 0);
    // Ends every press and drag at once (a lost focus): up and end-drag, no click.
    void cancelAll();

    // The state of a pointer that is down; null when it is not.
    const PointerEventData* pointer(int pointerId) const;

private:
    void updateHover(PointerEventData& data, SceneObject* hit);
    void release(PointerEventData& data, bool allowClick);
    std::unordered_map<int, PointerEventData> pointers_;
};

// Calls a handler interface on an object's enabled components.
class ExecuteEvents {
public:
    // Every active, enabled component of `object` implementing H; true when there was one.
    template <class H, class F>
    static bool execute(SceneObject* object, F&& call);
    // The first object from `start` upward with such a component; null when none.
    template <class H>
    static SceneObject* getEventHandler(SceneObject* start);
    // execute on getEventHandler(start); returns the object that handled it.
    template <class H, class F>
    static SceneObject* executeHierarchy(SceneObject* start, F&& call) {
        SceneObject* target = getEventHandler<H>(start);
        if (target) execute<H>(target, call);
        return target;
    }

private:
    template <class H>
    static bool canHandle(const SceneObject& object);
};

template <class H>
bool ExecuteEvents::canHandle(const SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (dynamic_cast<H*>(&c) && c.isActiveAndEnabled()) return true;
    }
    return false;
}

template <class H>
SceneObject* ExecuteEvents::getEventHandler(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (canHandle<H>(t->sceneObject())) return &t->sceneObject();
    return nullptr;
}

template <class H, class F>
bool ExecuteEvents::execute(SceneObject* object, F&& call) {
    if (!object || !object->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < object->componentCount(); ++i) {
        Component& c = object->componentAt(i);
        if (dynamic_cast<H*>(&c) && c.isActiveAndEnabled()) targets.emplace_back(&c);
    }
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        World::current().guarded("pointer handler", [&] { call(*dynamic_cast<H*>(c)); });
    }
    return !targets.empty();
}

}  // namespace engine

