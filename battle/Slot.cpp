/*
 * Keeps one board cell's state and makes its colour, scale tween and visibility follow it. Init
 * leaves the cell locked, UnlockSlot opens it, ChangeSlotState then moves it between the open
 * states, and Release locks it again. Preview alters only the visuals, which UpdateVisual can
 * rebuild from the state.
 */
#include "battle/Slot.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Trovek {

void Slot::Init(int id) {
    IDSlot = id;
    _slotState = SlotState::Lock;
    if (_canvasGroup) _canvasGroup->alpha = 0;
}

engine::RectTransform* Slot::RectTransform() const { return sceneObject().getComponent<engine::RectTransform>(); }

void Slot::ChangeSlotState(SlotState state) {
    // Guards both directions: locking is left to Init and Release, opening to UnlockSlot.
    if (state == SlotState::Lock || _slotState == SlotState::Lock) return;
    if (engine::Image* icon = _icon.get()) {
        engine::Transform& t = icon->sceneObject().transform();
        switch (state) {
            case SlotState::Highlight:
                icon->color(_highlightColor);
                // The running tween is stopped first, or it would go on writing the scale. The
                // reset to one is needed because a tween stopped halfway leaves the icon at an odd
                // size, which the punch would take as its base.
                engine::Tweens::kill(t);
                t.localScale(engine::Vector3::one());
                engine::Tweens::punchScale(t, engine::Vector3(0.2f, 0.2f, 0.2f), 0.3f, 10, 1.0f)
                    .ease(engine::Ease::InBack);
                break;
            case SlotState::Filled:
                engine::Tweens::kill(t);
                // Eases back to full size from wherever a stopped punch left the icon.
                engine::Tweens::scale(t, 1.0f, 0.3f).ease(engine::Ease::OutBack);
                icon->color(_originColor);
                break;
            case SlotState::Empty:
                icon->color(_originColor);
                engine::Tweens::kill(t);
                engine::Tweens::scale(t, 1.0f, 0.3f).ease(engine::Ease::OutBack);
                break;
            case SlotState::Lock: break;
        }
    }
    // Stored even when there is no icon, so the board's checks do not depend on the visuals.
    _slotState = state;
    UpdateVisual();
}

void Slot::UpdateVisual() {
    const bool open = _slotState != SlotState::Lock;
    if (_canvasGroup) {
        _canvasGroup->alpha = open ? 1.0f : 0.0f;
        _canvasGroup->blocksRaycasts = open;
    }
    if (_icon) _icon->enabled(open);
    // The lock icon is enabled on a locked cell but stays unseen at group alpha 0, until Preview
    // raises the alpha.
    if (_iconLock) _iconLock->enabled(!open);
}

void Slot::Release() {
    _slotState = SlotState::Lock;
    if (_icon) _icon->color(_originColor);
}

void Slot::UnlockSlot() {
    // Set directly, since ChangeSlotState refuses a locked cell.
    _slotState = SlotState::Empty;
    UpdateVisual();
}

void Slot::Preview() {
    // The state stays Lock throughout, so CanExpand still holds during the drag and Review hides
    // the cell again.
    if (_slotState != SlotState::Lock) return;
    if (_canvasGroup) {
        _canvasGroup->alpha = 1;
        _canvasGroup->blocksRaycasts = true;
    }
    if (_icon) _icon->enabled(false);
    if (_iconLock) _iconLock->enabled(true);
}

void Slot::describe(engine::FieldList<Slot>& f) {
    f.field("IDSlot", &Slot::IDSlot);
    f.field("_canvasGroup", &Slot::_canvasGroup);
    f.field("_icon", &Slot::_icon);
    f.field("_iconLock", &Slot::_iconLock);
    f.field("_originColor", &Slot::_originColor);
    f.field("_filledColor", &Slot::_filledColor);
    f.field("_highlightColor", &Slot::_highlightColor);
    f.field("_slotState", &Slot::_slotState);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::Slot);
