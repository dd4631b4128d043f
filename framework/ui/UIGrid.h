#pragma once
// Grid layout of a list view's container: places the children of its object in rows of
// `col` cells, top to bottom and left to right, with the grid's bounding box put on the
// origin by `pivot` and a partial last row shifted by `alignment.x` of its missing width.
// The cell width can change with the number of children (variantCellSize).
//
// For n listed children, C = col, w and h = CellSize():
//   cols = min(n, C), rows = ceil(n / C); child i sits in row i / C, column i mod C; a row
//   holds C cells except the partial last one (n mod C)
//   x = alignment.x · ((cols − 1)·w − (cells in its row − 1)·w) + column·w − pivot.x · (cols − 1)·w
//   y = −row·h + (1 − pivot.y) · (rows − 1)·h
// A col below 1 places nothing (logged once per grid).

#include <functional>
#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "framework/ui/ILayoutGroup.h"

// A cell width used when the number of children modulo the grid's column count is `col`.
struct VariantSizeWithQuantity {
    int col = 0;
    float size = 0.0f;
    static void describe(engine::FieldList<VariantSizeWithQuantity>& f);
};

class UIGrid : public engine::Component, public ILayoutGroup {
public:
    enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
    // Negative when a comes first, positive when b does.
    using Comparison = std::function<int(engine::Transform& a, engine::Transform& b)>;

    engine::Vector2 cellSize{0.0f, 0.0f};
    std::vector<VariantSizeWithQuantity> variantCellSize;
    int col = 1;  // at least 1
    bool hideInactive = false;
    Sorting sorting = Sorting::None;
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 alignment{0.5f, 0.5f};  // only x is used
    Comparison onCustomSort;

    // Children in child order (without inactive ones with hideInactive), then sorted.
    // Alphabetic: by name; Horizontal: local x ascending; Vertical: local y descending;
    // Custom (and beyond): onCustomSort, else the virtual Sort.
    std::vector<engine::Transform*> GetChildList() const;
    int CurrentCol() const;
    // The first variant whose col is CurrentCol() gives the width; else cellSize.
    engine::Vector2 CellSize() const;
    void CellSize(const engine::Vector2& value) { cellSize = value; }

    void Reposition() override;
    // The positions Reposition would give to `count` children, moving nothing.
    std::vector<engine::Vector3> GetSortPosition(int count) const;
    virtual void Sort(std::vector<engine::Transform*>& list) const { (void)list; }

    static void describe(engine::FieldList<UIGrid>& f);

private:
    engine::Vector3 positionOf(int i, int n, const engine::Vector2& cell) const;
    engine::Vector2 cellSizeFor(int count) const;
    bool columnsValid() const;
    mutable bool warned_ = false;
};

ENGINE_ENUM_NAMES(UIGrid::Sorting, None, Alphabetic, Horizontal, Vertical, Custom);
