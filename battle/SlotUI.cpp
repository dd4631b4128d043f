/*
 * Turns pointer events on a slot piece into calls to the slot handler, which holds the rules.
 * AssignReference must supply the handler first, then ConfigureWeapon gives the piece its config
 * and look; without a handler, drags do not start and clicks do nothing. When the piece is used up
 * it leaves the manager's list and returns to the pool.
 */
#include "battle/SlotUI.h"

#include "battle/InteractableObjectManager.h"
#include "battle/SlotHandler.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

namespace Trovek {

void SlotUI::AssignReference(InteractableObjectManager* manager) {
    InteractableObject::AssignReference(manager);
    _slotHandler = manager ? manager->GetSlotHandler() : nullptr;
}

void SlotUI::ConfigureWeapon(InteractableObjectConfig* config, InteractableObjectType type,
                             RequireRewardVideo require) {
    _canInteract = true;
    // A config of another kind becomes null here; the piece then shows no sprite and a drop is
    // cancelled.
    _slotConfig = dynamic_cast<Sabrel::UI::Battle::SlotConfig*>(config);
    _type = type;
    _requireRewardVideo = require;
    resetCells(config);
    // Comes last so that the picture and the bubble reflect the values just stored.
    UpdateVisual();
}

void SlotUI::UpdateVisual() {
    const Sabrel::UI::Battle::SlotConfig* config = _slotConfig.get();
    if (engine::Image* icon = _icon.get()) {
        icon->sprite(config ? config->Visual.get() : nullptr);
        icon->setNativeSize();
        icon->alphaHitTestMinimumThreshold = 0.2f;
    }
    if (engine::Image* bubble = _iconBubble.get()) {
        bubble->sprite(config ? config->VisualBackgroundAdsProp() : nullptr);
        bubble->setNativeSize();
        bubble->alphaHitTestMinimumThreshold = 0.2f;
        bubble->sceneObject().setActive(NeedRewardAds());
    }
}

void SlotUI::OnBeginDrag(const engine::Vector3& point) {
    if (!_canInteract || !_slotHandler) return;
    _slotHandler->OnSlotPickup(*this);
    beginFollow(point);
    _state = InteractableObjectState::Take;
}

void SlotUI::OnDrag(const engine::Vector3& point) {
    if (!_canInteract) return;
    followDrag(point);
}

void SlotUI::OnEndDrag(const engine::Vector3&) {
    if (!_canInteract || !_slotHandler) return;
    // The piece's own position decides the anchor cell, not the pointer's, which is ignored.
    _slotHandler->OnSlotDrop(*this, Position());
}

void SlotUI::OnClick() {
    if (_slotHandler) _slotHandler->OnClickSlot(*this);
}

void SlotUI::PurchaseByRewardAds() {
    // Makes a repeated reward harmless: the first call clears the requirement, so a second one
    // changes nothing.
    if (!NeedRewardAds()) return;
    _requireRewardVideo = RequireRewardVideo::None;
    _type = InteractableObjectType::Slot3;
    if (_iconBubble) _iconBubble->sceneObject().setActive(false);
}

void SlotUI::ReleaseInteractableObject() {
    // Leaves the list before going back to the pool, so the manager does not keep an entry for a
    // pooled piece.
    if (_slotHandler) _slotHandler->ReleaseSlot(*this);
    returnToPool();
}

void SlotUI::describe(engine::FieldList<SlotUI>& f) {
    f.field("_icon", &SlotUI::_icon);
    f.field("_iconBubble", &SlotUI::_iconBubble);
    f.field("_iconAds", &SlotUI::_iconAds);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::SlotUI);
