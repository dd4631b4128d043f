/*
 * Decides whether a control may be used and tracks whether it is held.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::allowsInteraction(sceneObject());
}

// A press that starts while blocked stays unpressed, even if interaction is allowed before
// release.
void Selectable::onPointerDown(PointerEventData&) { pressed_ = isInteractable(); }
void Selectable::onPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine
