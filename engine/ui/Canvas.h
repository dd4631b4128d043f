#pragma once
// A canvas: the surface user-interface objects below it belong to. A root canvas (no
// enabled canvas above it) places its own rectangle: over the whole screen in pixels
// (screen-space overlay), or in front of its camera at the plane distance, scaled to fill
// the view (screen-space camera; without a camera it acts as an overlay), or wherever its
// transform says (world space). A nested canvas draws with its parent unless it overrides
// the sorting, in which case its own sorting order decides what lies on top.

#include "engine/data/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class UISystem;

template <class T>
class FieldList;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Configured: renderMode, worldCamera, planeDistance, scaleFactor, sortingOrder,
// overrideSorting (kind "Canvas").
class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void renderMode(RenderMode value);
    Camera* worldCamera() const { return camera_.get(); }
    void worldCamera(Camera* value);
    float planeDistance() const { return planeDistance_; }
    void planeDistance(float value);
    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float value);

    int sortingOrder = 0;
    bool overrideSorting = false;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The canvas above this one's object, if any (enabled ones only).
    Canvas* parentCanvas() const;
    // The canvas whose sorting order applies here: this one when it is a root or overrides
    // the sorting, else its parent's.
    const Canvas& sortingCanvas() const;

    // The camera pointer positions go through: none for an overlay (screen pixels are
    // canvas world units), the canvas's camera in camera space, the canvas camera or the
    // main camera in world space.
    Camera* eventCamera() const;

    // Puts a root canvas's rectangle where its render mode says; nothing for nested or
    // world-space canvases. Runs at the start of every frame and before pointer hit tests.
    void refreshPlacement();

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    // A configured scale factor of 0 or less counts as 1, as when set.
    void onAfterLoad() override;

    static void describe(FieldList<Canvas>& f);

private:
    friend class UISystem;
    // The frame's pass hands in what is the same for every canvas.
    Canvas* parentCanvas(const UISystem& ui) const;
    Canvas* findParentCanvas(const UISystem& ui) const;
    void refreshPlacement(const UISystem& ui, float width, float height);

    Ref<RectTransform> rect_;  // the object's own, kept: the placement runs every frame
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    // The last parent canvas found for an active object, and the counts it was found at.
    mutable Ref<Canvas> knownParent_;  // a handle: the counts should catch its end first, but never a dangling read
    mutable uint64_t knownHierarchy_ = 0;
    mutable uint64_t knownParts_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
