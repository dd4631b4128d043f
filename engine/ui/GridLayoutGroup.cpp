/*
 * Works out how much room a grid asks for and places its children in equal cells. The horizontal
 * pass requests a width and gives the children their size; the vertical pass requests a height and
 * then positions them on both axes. In flexible mode the height request reads this rectangle's
 * current width, so the width must be settled before the vertical steps run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    const int n = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
        // Division rounded up. Taking off 0.001 stops float error in an exact quotient from adding
        // a column: with 3 rows, 6 children give 1.999 and so 2 columns, 7 give 2.332 and so 3.
        minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(n) - 0.001f));
    } else {
        minColumns = 1;
        // A flexible grid prefers to be about square: 10 children give a root of 3.16, so 4
        // columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float step = cellSize_.x + spacing_.x;
    // Each column brings one spacing, one more than the gaps between them, so one is taken off: 3
    // columns of 100 with spacing 10 need 330 - 10 = 320 plus padding. The -1 states no opinion on
    // flexible size.
    setLayoutInputForAxis(padding.horizontal() + step * static_cast<float>(minColumns) - spacing_.x,
                          padding.horizontal() + step * static_cast<float>(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    const int n = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(n) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        const float width = rectTransform().size().x;
        // Adding one spacing to the inner width makes the last column, which has no gap after it,
        // count like the others: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3
        // columns.
        const int cellsX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsX)));
    }
    const float space = padding.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    setLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::setCellsAlongAxis(int axis) {
    const auto children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and are set with the vertical pass.
        for (RectTransform* c : children) {
            // With both anchors at the same point, sizeDelta is the cell's whole size and does not
            // stretch with the parent.
            c->anchorMin({0.0f, 1.0f});
            c->anchorMax({0.0f, 1.0f});
            c->sizeDelta(cellSize_);
        }
        return;
    }
    // An empty grid must stop here: the clamps below would get an upper bound of 0 under a lower
    // bound of 1, which std::clamp does not allow.
    if (count == 0) return;
    const Vector2 size = rectTransform().size();
    const int n = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = n;
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = n;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        cellsX = cellSize_.x + spacing_.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
    }
    // Relies on the order of the Corner values: the remainder tells right from left, the quotient
    // lower from upper. LowerLeft is 2, so cornerX is 0 and cornerY is 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    if (startAxis == Axis::Horizontal) {
        // The actual counts cover the cells in use, not all that would fit, so that alignment
        // moves the occupied block: 2 children in a row with room for 5 make a block 2 wide.
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, ceilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, ceilDiv(count, perMainAxis));
    }
    const Vector2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    const Vector2 start(startOffset(0, required.x), startOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the occupied block. With 3 columns from a right corner, column
        // 0 becomes 2, so a short last row fills from the right.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        setChildAlongAxis(*children[static_cast<size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        setChildAlongAxis(*children[static_cast<size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

}  // namespace engine
