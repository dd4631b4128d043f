/*
 * Lists and sorts the children, derives one cell size from their number, and turns each list index
 * into a local position. Reposition writes those positions to the children, while GetSortPosition
 * runs the same arithmetic for a given count and touches no child. Both go through cellSizeFor and
 * positionOf, so a forecast matches the layout that many children would get. Both must pass
 * columnsValid first, because positionOf divides by col.
 */
#include "framework/ui/UIGrid.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    const Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        Transform& child = self.child(i);
        // activeSelf is the child's own switch, so a grid under an inactive parent still lists its
        // children.
        if (hideInactive && !child.sceneObject().activeSelf()) continue;
        list.push_back(&child);
    }
    // Stable sorts: a comparison that is not a strict order cannot run past the list.
    switch (sorting) {
        case Sorting::None:
            break;
        case Sorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->sceneObject().name() < b->sceneObject().name(); });
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
            break;
        case Sorting::Vertical:
            // Larger y comes first because rows run downward, towards smaller y.
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
            break;
        default:
            if (onCustomSort)
                std::stable_sort(list.begin(), list.end(),
                                 [this](Transform* a, Transform* b) { return onCustomSort(*a, *b) < 0; });
            else
                Sort(list);
            break;
    }
    return list;
}

int UIGrid::CurrentCol() const {
    const int n = static_cast<int>(GetChildList().size());
    return col > 0 ? n % col : 0;
}

Vector2 UIGrid::CellSize() const { return cellSizeFor(static_cast<int>(GetChildList().size())); }

Vector2 UIGrid::cellSizeFor(int count) const {
    // With col 3, 7 children give 1 and pick the variant whose col is 1; 6 children give 0, so a
    // variant with col 0 serves full rows. The test on col avoids a modulo by zero.
    const int current = col > 0 ? count % col : 0;
    for (const VariantSizeWithQuantity& v : variantCellSize)
        if (v.col == current) return {v.size, cellSize.y};
    return cellSize;
}

bool UIGrid::columnsValid() const {
    if (col >= 1) return true;
    if (!warned_) {
        // Nothing resets this, so a col that is corrected and later drops below 1 again logs no
        // second warning.
        warned_ = true;
        engine::Log::warning("UIGrid \"" + sceneObject().name() + "\" has " + std::to_string(col) +
                             " columns and places nothing; it needs at least 1");
    }
    return false;
}

Vector3 UIGrid::positionOf(int i, int n, const Vector2& cell) const {
    const int c = col;
    const int cols = std::min(n, c);
    const int rows = (n + c - 1) / c;
    const int row = i / c;
    const int column = i % c;
    // With n = 7 and c = 3, row 2 equals 7 / 3 and holds 1 cell; with n = 6 no row reaches index
    // 2, so the zero from 6 % 3 is never used.
    const int inRow = row == n / c ? n % c : c;
    const float fullSpan = static_cast<float>(cols - 1) * cell.x;
    const float rowSpan = static_cast<float>(inRow - 1) * cell.x;
    const float heightSpan = static_cast<float>(rows - 1) * cell.y;
    // With n = 7, c = 3, cells 10 wide and 20 high, and pivot and alignment at 0.5, child 6 gets x
    // = 0.5 · (20 − 0) + 0 − 10 = 0 and y = −40 + 0.5 · 40 = −20.
    return {alignment.x * (fullSpan - rowSpan) + static_cast<float>(column) * cell.x - pivot.x * fullSpan,
            -static_cast<float>(row) * cell.y + (1.0f - pivot.y) * heightSpan, 0.0f};
}

void UIGrid::Reposition() {
    const std::vector<Transform*> list = GetChildList();
    if (list.empty() || !columnsValid()) return;
    const int n = static_cast<int>(list.size());
    const Vector2 cell = CellSize();
    for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)]->localPosition(positionOf(i, n, cell));
}

std::vector<Vector3> UIGrid::GetSortPosition(int count) const {
    std::vector<Vector3> out(static_cast<size_t>(std::max(0, count)), Vector3::zero());
    // Invalid columns still give count zero vectors, so the result keeps its length; a negative
    // count gives an empty one.
    if (out.empty() || !columnsValid()) return out;
    // The width that count children would have, not the width of the children there now.
    const Vector2 cell = cellSizeFor(count);
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = positionOf(i, count, cell);
    return out;
}

void VariantSizeWithQuantity::describe(engine::FieldList<VariantSizeWithQuantity>& f) {
    f.field("col", &VariantSizeWithQuantity::col);
    f.field("size", &VariantSizeWithQuantity::size);
}

void UIGrid::describe(engine::FieldList<UIGrid>& f) {
    f.field("cellSize", &UIGrid::cellSize);
    f.field("variantCellSize", &UIGrid::variantCellSize);
    f.field("col", &UIGrid::col);
    f.field("hideInactive", &UIGrid::hideInactive);
    f.field("sorting", &UIGrid::sorting);
    f.field("pivot", &UIGrid::pivot);
    f.field("alignment", &UIGrid::alignment);
}

ENGINE_KIND(UIGrid);
