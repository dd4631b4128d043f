#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/scene/HierarchyEdits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::renderMode(RenderMode value) {
    renderMode_ = value;
    refreshPlacement();
}
void Canvas::worldCamera(Camera* value) {
    camera_.reset(value);
    refreshPlacement();
}
void Canvas::planeDistance(float value) {
    planeDistance_ = value;
    refreshPlacement();
}
void Canvas::scaleFactor(float value) {
    scaleFactor_ = value > 0.0f ? value : 1.0f;
    refreshPlacement();
}

void Canvas::onAfterLoad() {
    if (!(scaleFactor_ > 0.0f)) scaleFactor_ = 1.0f;
}

Canvas* Canvas::parentCanvas() const { return parentCanvas(UISystem::get()); }

Canvas* Canvas::parentCanvas(const UISystem& ui) const {
    // Asked for every canvas every frame. On an active object every ancestor is active, so a
    // canvas above switching on or off runs its hooks (UISystem counts them) and a reparent or
    // activation switch goes through the world's refresh: while neither count moved, the last
    // answer stands.
    const bool keep = sceneObject().activeInHierarchy();
    if (keep && knownHierarchy_ == hierarchyEdits && knownParts_ == UISystem::partsEdits) return knownParent_.get();
    Canvas* found = findParentCanvas(ui);
    if (keep) {
        knownParent_ = found;
        knownHierarchy_ = hierarchyEdits;
        knownParts_ = UISystem::partsEdits;
    }
    return found;
}

Canvas* Canvas::findParentCanvas(const UISystem& ui) const {
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        // The registry knows which objects hold canvases, so the others cost no search.
        const UIParts* parts = ui.parts(p->sceneObject());
        if (!parts || parts->canvases == 0) continue;
        if (parts->canvases == 1 && parts->canvas) {
            if (parts->canvas->enabled()) return parts->canvas;
            continue;
        }
        for (Canvas* c : p->sceneObject().getComponents<Canvas>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return *c;
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return *c;
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    switch (root.renderMode_) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root.camera_.get();
        case RenderMode::WorldSpace: return root.camera_ ? root.camera_.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::refreshPlacement() {
    if (renderMode_ == RenderMode::WorldSpace) return;
    refreshPlacement(UISystem::get(), static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::refreshPlacement(const UISystem& ui, float w, float h) {
    if (renderMode_ == RenderMode::WorldSpace || parentCanvas(ui)) return;
    RectTransform* rtp = rect_.get();
    if (!rtp) {
        rtp = &sceneObject().getOrAddComponent<RectTransform>();
        rect_.reset(rtp);
    }
    RectTransform& rt = *rtp;
    // The setters' own test, ahead of the call: a root canvas is placed every frame and is
    // almost always where it was.
    const Vector2 centre{0.5f, 0.5f}, size{w / scaleFactor_, h / scaleFactor_};
    if (centre != rt.anchorMin()) rt.anchorMin(centre);
    if (centre != rt.anchorMax()) rt.anchorMax(centre);
    if (centre != rt.pivot()) rt.pivot(centre);
    if (!(size == rt.sizeDelta())) rt.sizeDelta(size);
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? camera_.get() : nullptr;
    Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity();
    float s = scaleFactor_;
    if (cam) {
        // Centre of the camera's viewport at the plane distance, facing the camera's way.
        const Rect view = cam->pixelRect();
        position = cam->screenToWorldPoint({view.center().x, view.center().y, planeDistance_});
        rotation = cam->transform().rotation();
        s = 2.0f * cam->halfHeightAt(planeDistance_) / (view.height / scaleFactor_);
    }
    // Only real changes touch the transform: every child's placement hangs on it.
    Transform& t = transform();
    if (t.position() != position) t.position(position);
    if (!(t.rotation() == rotation)) t.rotation(rotation);
    if (t.localScale() != Vector3(s, s, s)) t.localScale({s, s, s});
}

void Canvas::onCreate() { UISystem::get().addPart(*this); }
void Canvas::onDestroy() { UISystem::get().removePart(*this); }

void Canvas::onEnable() {
    UISystem::get().addCanvas(*this);
    refreshPlacement();
}
void Canvas::onDisable() { UISystem::get().removeCanvas(*this); }

}  // namespace engine
