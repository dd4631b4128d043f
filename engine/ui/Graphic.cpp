/*
 * Gives a graphic its lookups (rectangle, canvas, renderer) and ties it to the UI system: it is
 * registered on enable and removed on disable, and layout requests go to the rebuilder through its
 * RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// A found RectTransform is kept in rect_; while that reference is empty, each call searches the
// object again, so callers must expect null.
RectTransform* Graphic::rectTransform() const {
    if (RectTransform* r = rect_.get()) return r;
    RectTransform* r = getComponent<RectTransform>();
    rect_.reset(r);
    return r;
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Canvas* c : t->sceneObject().getComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

CanvasRenderer& Graphic::canvasRenderer() { return sceneObject().getOrAddComponent<CanvasRenderer>(); }

bool Graphic::isRaycastLocationValid(const Vector2&) const { return true; }

void Graphic::setLayoutDirty() {
    if (RectTransform* r = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*r);
}

void Graphic::onEnable() { UISystem::get().addGraphic(*this); }
void Graphic::onDisable() { UISystem::get().removeGraphic(*this); }

}  // namespace engine
