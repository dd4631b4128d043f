/*
 * Shared handling of board pieces: it clears the per-cell lists, returns a piece to its pool and
 * moves it under a drag. beginFollow must run before followDrag, because it stores the touch
 * offset and starting cell the latter compares with.
 */
#include "battle/InteractableObject.h"

#include "battle/LayoutControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Trovek {

engine::Vector3 InteractableObject::Position() const { return sceneObject().transform().localPosition(); }

void InteractableObject::resetCells(const InteractableObjectConfig* config) {
    // Without a config there are no cells, so both lists end up empty.
    const size_t cells = config ? config->SlotCoordinate.size() : 0;
    CurrentAttachSlot.assign(cells, -1);
    CurrentHighlightSlot.assign(cells, -1);
    ++offerSerial_;
}

void InteractableObject::returnToPool() {
    // A pooled piece is inactive; handing it back twice would break the pool.
    if (!sceneObject().activeSelf()) return;
    ++offerSerial_;
    // A tween left running would go on moving the piece after its release.
    engine::Tweens::kill(sceneObject().transform());
    if (_objectPool) _objectPool(*this);
    else sceneObject().setActive(false);
}

void InteractableObject::beginFollow(const engine::Vector3& point) {
    engine::Transform& t = sceneObject().transform();
    _offsetTouch = t.position() - point;
    // Stops a row tween from pulling against the drag.
    engine::Tweens::kill(t);
    _currentCoordinate = LayoutControl::CoordinateByPosition(t.localPosition());
}

bool InteractableObject::followDrag(const engine::Vector3& point) {
    engine::Transform& t = sceneObject().transform();
    t.position(point + _offsetTouch);
    const Vector2Int cell = LayoutControl::CoordinateByPosition(t.localPosition());
    if (cell == _currentCoordinate) return false;
    _currentCoordinate = cell;
    return true;
}

}  // namespace Trovek
