#pragma once
// Per-world user-interface service: the enabled canvases and graphics (what pointer hit
// tests look at) and the rectangles marked for a layout rebuild. At the start of every frame
// root canvases are placed; in the late phase marked layouts are rebuilt.

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class UISystem final : public WorldSystem {
public:
    static UISystem& get() { return World::current().system<UISystem>(); }

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addGraphic(Graphic& graphic);
    void removeGraphic(Graphic& graphic);

    // Enabled canvases and graphics in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    std::vector<Ref<RectTransform>>& markedLayouts() { return marked_; }

    void refreshCanvases();
    void onPhase(FramePhase phase) override;

private:
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Ref<RectTransform>> marked_;
};

}  // namespace engine
