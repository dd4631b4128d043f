#pragma once
// Builds small interface scenes for tests: an overlay canvas the size of a 1000 × 1000
// screen (canvas units are screen pixels), and rectangles placed by their centre.

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldTest.h"

namespace ui_test {

using namespace engine;

inline Canvas& makeCanvas(const std::string& name = "canvas") {
    Screen::setResolution(1000, 1000);
    SceneObject& o = SceneObject::create(name);
    o.addComponent<RectTransform>();
    Canvas& c = o.addComponent<Canvas>();
    o.addComponent<GraphicRaycaster>();
    c.refreshPlacement();
    return c;
}

// A canvas drawn through an orthographic camera (size 5, ten units in front of it), five units
// before the camera.
inline Canvas& makeCameraCanvas(const std::string& name) {
    SceneObject& camObject = SceneObject::create("camera");
    Camera& cam = camObject.addComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    camObject.transform().position({0, 0, -10});
    SceneObject& o = SceneObject::create(name);
    o.addComponent<RectTransform>();
    Canvas& c = o.addComponent<Canvas>();
    o.addComponent<GraphicRaycaster>();
    c.worldCamera(&cam);
    c.planeDistance(5);
    c.renderMode(RenderMode::ScreenSpaceCamera);
    return c;
}

// A rectangle under `parent`, centred at `centre` in the parent's rectangle (whose centre is
// its origin), optionally with an image.
inline SceneObject& makeRect(const std::string& name, Transform& parent, Vector2 centre, Vector2 size, bool image = true) {
    SceneObject& o = SceneObject::create(name, parent);
    auto& r = o.addComponent<RectTransform>();
    r.sizeDelta(size);
    r.anchoredPosition(centre);
    if (image) o.addComponent<Image>();
    return o;
}

// Records every pointer event it gets, with the object under the pointer at that moment.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    struct Entry {
        std::string event;
        std::string under;  // name of the object under the pointer, "" for none
        Vector2 position;
    };
    std::vector<Entry> entries;

    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.event);
        return out;
    }
    void onPointerDown(PointerEventData& e) override { record("down", e); }
    void onPointerUp(PointerEventData& e) override { record("up", e); }
    void onPointerClick(PointerEventData& e) override { record("click", e); }
    void onBeginDrag(PointerEventData& e) override { record("begin", e); }
    void onDrag(PointerEventData& e) override { record("drag", e); }
    void onEndDrag(PointerEventData& e) override { record("end", e); }

private:
    void record(const char* what, PointerEventData& e) {
        SceneObject* under = e.objectUnderPointer();
        entries.push_back({what, under ? under->name() : "", e.position});
    }
};

inline void tap(const Vector2& at) {
    EventSystem::current().pointerDown(at);
    EventSystem::current().pointerUp(at);
}

}  // namespace ui_test
