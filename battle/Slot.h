#pragma once
// One cell of the weapon board. A cell is locked (unusable and invisible) until the board
// opens it; an open cell is empty, highlighted under a dragged piece or filled by a placed
// weapon. A state change never opens a locked cell: only UnlockSlot does. Which weapon sits
// on a cell is the board's link table, not the cell's state.

#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Trovek {

class Slot : public engine::Component {
public:
    enum class SlotState : int { Lock = 0, Empty = 1, Highlight = 2, Filled = 3 };

    int IDSlot = 0;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _iconLock;
    engine::Color _originColor = engine::Color::white();
    // Not read: a filled cell shows the origin colour.
    engine::Color _filledColor = engine::Color::white();
    engine::Color _highlightColor = engine::Color::white();
    SlotState _slotState = SlotState::Lock;

    // Locked and invisible, with that index.
    void Init(int id);
    bool CanAttach() const { return _slotState == SlotState::Empty || _slotState == SlotState::Highlight; }
    bool CanExpand() const { return _slotState == SlotState::Lock; }
    bool IsUnlocked() const { return _slotState != SlotState::Lock; }
    SlotState State() const { return _slotState; }
    engine::RectTransform* RectTransform() const;

    // Nothing for Lock, or on a locked cell; otherwise the new state's colour and tween.
    void ChangeSlotState(SlotState state);
    // Open cells visible and blocking pointers with their icon; locked ones invisible.
    void UpdateVisual();
    // Locked again, origin colour, no visual refresh (the board's reset).
    void Release();
    void UnlockSlot();
    // A locked cell shows its lock while a slot piece is dragged.
    void Preview();
    void Review() { UpdateVisual(); }

    static void describe(engine::FieldList<Slot>& f);
};

}  // namespace Trovek

ENGINE_ENUM_NAMES(Trovek::Slot::SlotState, Lock, Empty, Highlight, Filled);
