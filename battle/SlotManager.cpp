/*
 * Holds the board's cells by index and passes state changes on to them. Init numbers the cells and
 * opens the starting ones; after that, pieces are tested with a fit check before any cell is
 * changed. Both fit checks share one template and differ only in the cell states they accept.
 * Entries of the cell list may be null, so each access tests for that.
 */
#include "battle/SlotManager.h"

#include <algorithm>

#include "battle/LayoutControl.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

namespace Trovek {

// Also null for an index in range whose entry is unset, which lets callers handle both cases with
// one test.
Slot* SlotManager::GetSlotByID(int id) const {
    if (id < 0 || id >= SlotCount()) return nullptr;
    return _slots[static_cast<size_t>(id)].get();
}

void SlotManager::Init(int slotOpen) {
    if (LayoutControl* layout = _layoutControl.get()) layout->Init();
    // Each cell learns its own index here, before any is opened, so a later Init starts again from
    // the cells' initial state.
    for (int i = 0; i < SlotCount(); ++i)
        if (Slot* slot = GetSlotByID(i)) slot->Init(i);
    const Sabrel::UI::Battle::SlotUnlockDefaultSO* cells = _slotUnlockDefaultSO.get();
    if (cells)
        for (int index : cells->SlotUnlockDefault) UnlockSlot(index);
    // The frame is fitted to the default cells alone; cells from the queue are taken into account
    // at the next ReviewSlot.
    if (LayoutControl* layout = _layoutControl.get()) layout->AdjustBackgroundSize();
    if (!cells) return;
    // Clamped to the queue: with 3 queued cells, a slotOpen of 5 opens 3 and one of -2 opens none.
    const int open = std::min(std::max(slotOpen, 0), static_cast<int>(cells->queueOpen.size()));
    for (int i = 0; i < open; ++i) UnlockSlot(cells->queueOpen[static_cast<size_t>(i)]);
}

// Does not go through Init, so the cells are not set up afresh and the queue is not read again.
void SlotManager::BeginBattle() {
    if (const auto* cells = _slotUnlockDefaultSO.get())
        for (int index : cells->SlotUnlockDefault) UnlockSlot(index);
    ReviewSlot();
}

void SlotManager::ReviewSlot() {
    for (const auto& slot : _slots)
        if (slot) slot->Review();
    // The frame is adjusted after the cells have been reviewed, so that it follows their current
    // state.
    if (LayoutControl* layout = _layoutControl.get()) layout->AdjustBackgroundSize();
}

void SlotManager::PreviewSlot() {
    for (const auto& slot : _slots)
        if (slot) slot->Preview();
    if (LayoutControl* layout = _layoutControl.get()) layout->PreviewSlot();
}

void SlotManager::ResetAllSlot() {
    for (const auto& slot : _slots)
        if (slot) slot->Release();
}

void SlotManager::UnlockSlot(int index) {
    Slot* slot = GetSlotByID(index);
    if (!slot) {
        engine::Log::error("SlotManager: no cell " + std::to_string(index) + " to open");
        return;
    }
    slot->UnlockSlot();
}

void SlotManager::Show() {
    if (UIElement* panel = _uiElement.get()) panel->show(false);
}

void SlotManager::Hide() {
    if (UIElement* panel = _uiElement.get()) panel->close();
}

template <class Accept>
bool SlotManager::check(Vector2Int anchor, const std::vector<Vector2Int>& offsets, std::vector<int>& indices,
                        Accept accept) const {
    // Grows the list but never shrinks it, so an empty vector is accepted and extra entries are
    // left alone.
    if (indices.size() < offsets.size()) indices.resize(offsets.size(), -1);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const Vector2Int target = anchor + offsets[i];
        const int index = LayoutControl::IndexByCoordinate(target);
        const Slot* slot = GetSlotByID(index);
        // With two offsets where the second cell is refused, entry 0 is already written and entry
        // 1 keeps its old value. Callers must go by the return value, not by the entries.
        if (index < 0 || !slot || !accept(*slot)) return false;
        indices[i] = index;
    }
    return true;
}

bool SlotManager::CheckSlotToAttach(Vector2Int anchor, const std::vector<Vector2Int>& offsets,
                                    std::vector<int>& indices) const {
    // Accepts every state other than Lock and Filled, so a cell that is highlighted under the
    // dragged piece still counts as free.
    return check(anchor, offsets, indices, [](const Slot& slot) {
        return slot.State() != Slot::SlotState::Lock && slot.State() != Slot::SlotState::Filled;
    });
}

bool SlotManager::CheckSlotToExpand(Vector2Int anchor, const std::vector<Vector2Int>& offsets,
                                    std::vector<int>& indices) const {
    return check(anchor, offsets, indices, [](const Slot& slot) { return slot.State() == Slot::SlotState::Lock; });
}

void SlotManager::HighlightSlotByIndex(int index) {
    if (Slot* slot = GetSlotByID(index)) slot->ChangeSlotState(Slot::SlotState::Highlight);
}

// Requests Empty whatever the current state is, so pass only cells that are meant to end up open
// and free.
void SlotManager::UnhighlightSlotByIndex(int index) {
    if (Slot* slot = GetSlotByID(index)) slot->ChangeSlotState(Slot::SlotState::Empty);
}

void SlotManager::UnhighlightAllSlotByIndex(std::vector<int>& indices) {
    for (int& index : indices) {
        Slot* slot = GetSlotByID(index);
        if (!slot) continue;
        slot->ChangeSlotState(Slot::SlotState::Empty);
        // Clearing the entry makes a second call with the same list skip it, so a cell filled by
        // another piece in the meantime is not emptied.
        index = -1;
    }
}

void SlotManager::describe(engine::FieldList<SlotManager>& f) {
    f.field("_slots", &SlotManager::_slots);
    f.field("_layoutControl", &SlotManager::_layoutControl);
    f.field("_slotUnlockDefaultSO", &SlotManager::_slotUnlockDefaultSO);
    f.field("_uiElement", &SlotManager::_uiElement);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::SlotManager);
