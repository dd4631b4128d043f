#pragma once
// Cells of one size in rows or columns, from a start corner, with spacing; the number of
// columns or rows can be fixed, else as many as fit.

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 cellSize() const { return cellSize_; }
    void cellSize(const Vector2& v) {
        cellSize_ = v;
        setDirty();
    }
    Vector2 spacing() const { return spacing_; }
    void spacing(const Vector2& v) {
        spacing_ = v;
        setDirty();
    }

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override { setCellsAlongAxis(0); }
    void setLayoutVertical() override { setCellsAlongAxis(1); }

    // Configured besides the base: startCorner, startAxis, constraint, constraintCount,
    // cellSize, spacing (kind "GridLayoutGroup").
    static void describe(FieldList<GridLayoutGroup>& f);

private:
    void setCellsAlongAxis(int axis);
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Axis, Horizontal, Vertical);
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
