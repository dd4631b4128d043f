/*
 * Maps between a cell's index, its column and row, and its local position, and sizes the frame
 * from the same numbers. The conversions are static and hold no state, so they work without a
 * board object. Init relies on a slot's place in _slots being its cell index, and
 * AdjustBackgroundSize reads that same order to find the open area.
 */
#include "battle/LayoutControl.h"

#include <algorithm>
#include <cmath>

#include "battle/Slot.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Trovek {

namespace {

// The extra two cell widths are the outer halves of the edge cells plus half a cell of margin per
// side. The 2 and 3 are the grid's middle column and row: columns 0 to 1 and rows 0 to 2 give a
// 450 by 600 frame at (-225, -300).
void fit(engine::RectTransform* frame, int minC, int maxC, int minR, int maxR) {
    if (!frame) return;
    const float w = static_cast<float>(LayoutControl::SLOT_WIDTH);
    frame->sizeDelta(
        engine::Vector2(static_cast<float>(maxC - minC) * w + 2 * w, static_cast<float>(maxR - minR) * w + 2 * w));
    frame->sceneObject().transform().localPosition(
        engine::Vector3((static_cast<float>(maxC - minC) * 0.5f + static_cast<float>(minC) - 2) * w,
                        (static_cast<float>(maxR - minR) * 0.5f + static_cast<float>(minR) - 3) * w, 0));
}

}  // namespace

void LayoutControl::Init() {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (Slot* slot = _slots[i].get())
            slot->sceneObject().transform().localPosition(PositionByCoordinate(CoordinateByIndex(static_cast<int>(i))));
}

void LayoutControl::AdjustBackgroundSize() {
    // The bounds start outside the grid on the wrong side, so the first open cell sets all four,
    // and maxC stays -1 when none is open.
    int minC = SLOT_ROW, maxC = -1, minR = SLOT_COLUMN, maxR = -1;
    for (size_t i = 0; i < _slots.size(); ++i) {
        const Slot* slot = _slots[i].get();
        if (!slot || !slot->IsUnlocked()) continue;
        const Vector2Int c = CoordinateByIndex(static_cast<int>(i));
        minC = std::min(minC, c.x);
        maxC = std::max(maxC, c.x);
        minR = std::min(minR, c.y);
        maxR = std::max(maxR, c.y);
    }
    if (maxC < 0) return;
    fit(_bacground.get(), minC, maxC, minR, maxR);
}

void LayoutControl::PreviewSlot() { fit(_bacground.get(), 0, SLOT_ROW - 1, 0, SLOT_COLUMN - 1); }

Vector2Int LayoutControl::CoordinateByIndex(int index) { return {index % SLOT_ROW, index / SLOT_ROW}; }

bool LayoutControl::InsideGrid(Vector2Int c) { return c.x >= 0 && c.x < SLOT_ROW && c.y >= 0 && c.y < SLOT_COLUMN; }

int LayoutControl::IndexByCoordinate(Vector2Int c) { return InsideGrid(c) ? c.x + c.y * SLOT_ROW : -1; }

engine::Vector3 LayoutControl::PositionByCoordinate(Vector2Int c) {
    return {static_cast<float>(c.x * SLOT_WIDTH - OFFSET_X), static_cast<float>(c.y * SLOT_WIDTH - OFFSET_Y), 0};
}

// Floored rather than just cast: x = -380 gives -5 / 150, which a cast would turn into column 0
// instead of -1.
Vector2Int LayoutControl::CoordinateByPosition(const engine::Vector3& p) {
    const float w = static_cast<float>(SLOT_WIDTH);
    return {static_cast<int>(std::floor((p.x + OffsetCheckWeapon.x + static_cast<float>(OFFSET_X)) / w)),
            static_cast<int>(std::floor((p.y + OffsetCheckWeapon.y + static_cast<float>(OFFSET_Y)) / w))};
}

void LayoutControl::describe(engine::FieldList<LayoutControl>& f) {
    f.field("_slots", &LayoutControl::_slots);
    f.field("_bacground", &LayoutControl::_bacground);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::LayoutControl);
