/*
 * Follows one press from pointer down to pointer up and passes drags on to the piece. A press
 * stores its start and restarts the hold timer, updates grow the timer while the press lasts, and
 * the release tests both against the click limits. Drags take a separate path through worldPoint,
 * so nothing here keeps a short, quick drag from also counting as a tap.
 */
#include "battle/DragAndDrop.h"

#include "battle/InteractableObject.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Trovek {

void DragAndDrop::onCreate() {
    if (!_canvas) _canvas = sceneObject().getComponentInParent<engine::Canvas>(true);
}

InteractableObject* DragAndDrop::piece() {
    // Looked up on first use and then kept. It can stay null, so each caller tests the result.
    if (!_interactableObject) _interactableObject = sceneObject().getComponent<InteractableObject>();
    return _interactableObject.get();
}

engine::Vector3 DragAndDrop::worldPoint(const engine::Vector2& screen) const {
    const engine::Canvas* canvas = _canvas.get();
    const engine::RectTransform* rect = canvas ? canvas->sceneObject().getComponent<engine::RectTransform>() : nullptr;
    engine::Vector3 world;
    // With no canvas, or when the screen point does not hit its plane, the piece gets the world
    // origin.
    if (!rect ||
        !engine::RectTransformUtility::screenPointToWorldPointInRectangle(*rect, screen, canvas->worldCamera(), world))
        return engine::Vector3();
    return world;
}

void DragAndDrop::onUpdate() {
    // Unscaled time, so slowed or paused game time does not widen the tap window.
    if (_holdStatus == HoldStatus::OnHold) _holdTime += engine::Time::unscaledDeltaTime();
}

void DragAndDrop::onPointerDown(engine::PointerEventData& e) {
    // Holds the press's starting point in pixels, not a distance.
    _distanceDrag = engine::Vector3(e.position.x, e.position.y, 0);
    _holdStatus = HoldStatus::OnHold;
    _holdTime = 0;
}

void DragAndDrop::onPointerUp(engine::PointerEventData& e) {
    _holdStatus = HoldStatus::EndHold;
    const engine::Vector3 at(e.position.x, e.position.y, 0);
    // The pixel limit is inclusive, the time limit is not: a move of 12 by 9 pixels is exactly 15
    // and still a tap, a hold of exactly 0.15 s is not.
    if ((at - _distanceDrag).magnitude() <= ClickPixels && _holdTime < ClickSeconds)
        if (InteractableObject* p = piece()) p->OnClick();
}

void DragAndDrop::onBeginDrag(engine::PointerEventData& e) {
    if (InteractableObject* p = piece()) p->OnBeginDrag(worldPoint(e.position));
}

void DragAndDrop::onDrag(engine::PointerEventData& e) {
    if (InteractableObject* p = piece()) p->OnDrag(worldPoint(e.position));
}

void DragAndDrop::onEndDrag(engine::PointerEventData& e) {
    if (InteractableObject* p = piece()) p->OnEndDrag(worldPoint(e.position));
}

void DragAndDrop::describe(engine::FieldList<DragAndDrop>& f) {
    f.field("_interactableObject", &DragAndDrop::_interactableObject);
    f.field("_canvas", &DragAndDrop::_canvas);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::DragAndDrop);
