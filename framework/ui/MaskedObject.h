#pragma once
// Clips the interface graphics below it to the rectangle of an enclosing mask. When first
// active it collects every canvas renderer below it (inactive ones included; graphics get
// theirs made here), the root canvas above it and the mask above it; screens call
// SetTargetClippingRect after moving or redrawing. Nothing happens before it is set up or
// when no canvas or mask was found.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

class MaskedObject : public engine::Component {
public:
    std::vector<engine::Ref<engine::CanvasRenderer>> canvasRendererToClip;
    engine::Ref<engine::Canvas> rootCanvas;
    engine::Ref<engine::RectTransform> maskRectTransform;
    bool initialized = false;

    void onStart() override;
    void Initialize(engine::Canvas* canvas, engine::RectTransform* mask);
    // Every collected renderer clips to the mask rectangle in the root canvas's space.
    void SetTargetClippingRect();
};
