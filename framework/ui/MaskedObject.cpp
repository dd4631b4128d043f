/*
 * Clips a group of canvas renderers to a mask's rectangle. onStart gathers the renderers, root
 * canvas and mask; SetTargetClippingRect then computes the rectangle from their current positions,
 * so it has to be called again after a move.
 */
#include "framework/ui/MaskedObject.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

void MaskedObject::onStart() {
    // The engine gives a graphic its renderer on first use; clipping needs every one.
    for (engine::Graphic* g : sceneObject().getComponentsInChildren<engine::Graphic>(true)) g->canvasRenderer();
    // Collected only after the loop above has touched each graphic, or renderers created there
    // would be left out of the list.
    canvasRendererToClip.clear();
    for (engine::CanvasRenderer* r : sceneObject().getComponentsInChildren<engine::CanvasRenderer>(true))
        canvasRendererToClip.emplace_back(r);
    // Clip rectangles live in the root canvas's space, so a nested canvas hands over its root.
    engine::Canvas* canvas = getComponentInParent<engine::Canvas>();
    rootCanvas = canvas ? &canvas->rootCanvas() : nullptr;
    engine::Mask* mask = getComponentInParent<engine::Mask>();
    maskRectTransform = mask ? mask->rectTransform() : nullptr;
    initialized = true;
}

// Replaces the canvas and mask but leaves the renderer list as it is. An onStart that runs later
// overwrites both with what it finds in the parents.
void MaskedObject::Initialize(engine::Canvas* canvas, engine::RectTransform* mask) {
    rootCanvas = canvas;
    maskRectTransform = mask;
    initialized = true;
}

void MaskedObject::SetTargetClippingRect() {
    if (!initialized) return;
    engine::Canvas* canvas = rootCanvas.get();
    engine::RectTransform* mask = maskRectTransform.get();
    if (!canvas || !mask) return;
    const engine::Rect r = mask->rect();
    // The mask's rectangle is relative to its own pivot, so the pivot's position in canvas space
    // is added to it: xMin -100 with the pivot at x 300 starts the clip at 200.
    const engine::Vector3 p = canvas->transform().inverseTransformPoint(mask->transform().position());
    const engine::Rect clip(r.xMin() + p.x, r.yMin() + p.y, r.width, r.height);
    for (const auto& ref : canvasRendererToClip)
        if (engine::CanvasRenderer* renderer = ref.get()) renderer->enableRectClipping(clip);
}

ENGINE_KIND(MaskedObject);
