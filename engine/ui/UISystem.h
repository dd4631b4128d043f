#pragma once
// Per-world user-interface service: the enabled canvases and graphics (what pointer hit
// tests look at) and the rectangles marked for a layout rebuild. At the start of every frame
// root canvases are placed; in the late phase marked layouts are rebuilt.

#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasRenderer;
class Graphic;
class GraphicRaycaster;
class Mask;
class RectTransform;
class SceneObject;
class Component;

// The hit-test parts of one object (the first of each kind created there).
struct UIParts {
    Canvas* canvas = nullptr;
    int canvases = 0;  // all of the object's canvases, the first included
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    CanvasRenderer* renderer = nullptr;
};

class UISystem final : public WorldSystem {
public:
    static UISystem& get() { return World::current().system<UISystem>(); }

    // Moves on at every canvas or part added, removed, switched on or off: what a canvas kept
    // of its nesting stands while this and the hierarchy's count do.
    static inline uint64_t partsEdits = 1;
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addGraphic(Graphic& graphic);
    void removeGraphic(Graphic& graphic);

    // Enabled canvases and graphics in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    std::vector<Ref<RectTransform>>& markedLayouts() { return marked_; }

    // Canvases, groups, masks, raycasters and canvas renderers register from creation to
    // destruction, so hit tests find them without searching components.
    void addPart(Component& part);
    void removePart(Component& part);
    const UIParts* parts(const SceneObject& object) const {
        auto it = parts_.find(&object);
        return it == parts_.end() ? nullptr : &it->second;
    }

    void refreshCanvases();
    void onPhase(FramePhase phase) override;
    uint32_t framePhases() const override { return phaseBit(FramePhase::BeginFrame) | phaseBit(FramePhase::LateUpdate); }

private:
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Ref<RectTransform>> marked_;
    std::unordered_map<const SceneObject*, UIParts> parts_;
    // Where the root canvases stand in canvases_, found at these counts: while neither moved,
    // no canvas changed its nesting and the frame's pass skips the nested ones (0: not found).
    std::vector<size_t> roots_;
    uint64_t rootsHierarchy_ = 0;
    uint64_t rootsParts_ = 0;
};

}  // namespace engine
