#pragma once
// The weapon board's 35 cells: which are open, the checks that decide whether a piece's
// shape fits at an anchor cell, and highlighting under a dragged piece. Opened once per
// battle with the hero's extra cells, re-shown when the board starts.

#include <vector>

#include "battle/Slot.h"
#include "battle/SlotUnlockDefaultSO.h"
#include "battle/Vector2Int.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "framework/ui/UIElement.h"

namespace Trovek {

class LayoutControl;

class SlotManager : public engine::Component {
public:
    // In index order.
    std::vector<engine::Ref<Slot>> _slots;
    engine::Ref<LayoutControl> _layoutControl;
    engine::Ref<Sabrel::UI::Battle::SlotUnlockDefaultSO> _slotUnlockDefaultSO;
    engine::Ref<UIElement> _uiElement;

    int SlotCount() const { return static_cast<int>(_slots.size()); }
    // Null outside 0..SlotCount-1.
    Slot* GetSlotByID(int id) const;

    // Once per battle: every cell locked, the default cells opened, the frame fitted, then the
    // first `slotOpen` cells of the queue opened (all of them when it is shorter).
    void Init(int slotOpen);
    // The board's (re)start: the default cells open again, then everything re-shown.
    void BeginBattle();
    void ReviewSlot();
    void PreviewSlot();
    void ResetAllSlot();
    // A cell index outside the grid is logged and ignored.
    void UnlockSlot(int index);
    void Show();
    void Hide();

    // For each offset in order: the cell at anchor + offset must lie in the grid and be open
    // and not filled (attach) or be locked (expand); its index goes to the same place of
    // `indices`. Stops at the first failure, leaving the later entries as they were.
    bool CheckSlotToAttach(Vector2Int anchor, const std::vector<Vector2Int>& offsets, std::vector<int>& indices) const;
    bool CheckSlotToExpand(Vector2Int anchor, const std::vector<Vector2Int>& offsets, std::vector<int>& indices) const;

    // Indices outside the grid are ignored.
    void HighlightSlotByIndex(int index);
    void UnhighlightSlotByIndex(int index);
    // Every entry inside the grid: the cell becomes Empty and the entry -1.
    void UnhighlightAllSlotByIndex(std::vector<int>& indices);
    void DetachWeaponFromAllSlotByIndex(std::vector<int>& indices) { UnhighlightAllSlotByIndex(indices); }

    static void describe(engine::FieldList<SlotManager>& f);

private:
    template <class Accept>
    bool check(Vector2Int anchor, const std::vector<Vector2Int>& offsets, std::vector<int>& indices,
               Accept accept) const;
};

}  // namespace Trovek
