#pragma once
// A piece of the weapon board: a weapon (WeaponUI) or a slot piece (SlotUI). An offer rests
// in the row (Pool); a held or placed piece is Take. The drag adapter (DragAndDrop) hands it
// pointer points in world space; the board's rules live in the handlers.
//
// The bookkeeping both kinds share is kept here: the cells under each shape cell while
// placed or highlighted (-1 otherwise), the touch offset of a drag and the cell under it.
// `OfferSerial` changes whenever the piece is configured or released, so a late callback
// (a rewarded video) can tell that its piece is no longer the offer it was made for.

#include <functional>
#include <vector>

#include "battle/InteractableObjectConfig.h"
#include "battle/InteractableObjectState.h"
#include "battle/InteractableObjectType.h"
#include "battle/RequireRewardVideo.h"
#include "battle/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Trovek {

class InteractableObjectManager;

class InteractableObject : public engine::Component {
public:
    using InteractableObjectConfig = Sabrel::UI::Battle::InteractableObjectConfig;
    using InteractableObjectType = Sabrel::UI::Battle::InteractableObjectType;

    std::vector<int> CurrentAttachSlot;
    std::vector<int> CurrentHighlightSlot;

    bool NeedRewardAds() const { return _requireRewardVideo == RequireRewardVideo::Require; }
    bool CanInteract() const { return _canInteract; }
    void CanInteract(bool value) { _canInteract = value; }
    InteractableObjectState State() const { return _state; }
    void State(InteractableObjectState value) { _state = value; }
    RequireRewardVideo Require() const { return _requireRewardVideo; }
    InteractableObjectType Type() const { return _type; }
    virtual InteractableObjectConfig* Config() const = 0;
    unsigned OfferSerial() const { return offerSerial_; }

    virtual void AssignReference(InteractableObjectManager* manager) { _manager = manager; }
    virtual void Init() { _state = InteractableObjectState::Pool; }
    virtual void ConfigureWeapon(InteractableObjectConfig* config, InteractableObjectType type,
                                 RequireRewardVideo require) = 0;
    virtual void OnBeginDrag(const engine::Vector3& point) = 0;
    virtual void OnDrag(const engine::Vector3& point) = 0;
    virtual void OnEndDrag(const engine::Vector3& point) = 0;
    virtual void OnClick() = 0;
    virtual void PurchaseByRewardAds() = 0;
    // Out of the handler's lists and back to its pool (inactive). Cells and inventory
    // entries are not touched.
    virtual void ReleaseInteractableObject() = 0;
    void CancelPlacement() { _state = InteractableObjectState::Pool; }

    // The board's local position (the holders share the grid's frame).
    engine::Vector3 Position() const;
    // The pool's hand-back; set by the pool that made the piece.
    std::function<void(InteractableObject&)> _objectPool;

protected:
    // One -1 per shape cell in both lists; a new serial.
    void resetCells(const InteractableObjectConfig* config);
    void returnToPool();
    // Follows the drag: world position = point + offset; true when the cell under it changed.
    bool followDrag(const engine::Vector3& point);
    void beginFollow(const engine::Vector3& point);

    InteractableObjectManager* _manager = nullptr;
    InteractableObjectType _type = InteractableObjectType::None;
    RequireRewardVideo _requireRewardVideo = RequireRewardVideo::None;
    InteractableObjectState _state = InteractableObjectState::Pool;
    engine::Vector3 _offsetTouch;
    Vector2Int _currentCoordinate;
    bool _canInteract = false;
    unsigned offerSerial_ = 0;
};

}  // namespace Trovek
