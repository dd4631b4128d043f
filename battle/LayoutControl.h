#pragma once
// The weapon board's geometry: 5 columns by 7 rows of 150-unit cells centred on the board's
// origin, column 0 on the left and row 0 at the bottom; cell index = row * 5 + column. Also
// fits the frame behind the board to the open cells.

#include <vector>

#include "battle/Vector2Int.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Trovek {

class Slot;

class LayoutControl : public engine::Component {
public:
    std::vector<engine::Ref<Slot>> _slots;
    engine::Ref<engine::RectTransform> _bacground;

    static constexpr int SLOT_WIDTH = 150;
    // Cells in one row (the number of columns) and in one column (the number of rows).
    static constexpr int SLOT_ROW = 5;
    static constexpr int SLOT_COLUMN = 7;
    static constexpr int OFFSET_X = 300;
    static constexpr int OFFSET_Y = 450;
    // Half a cell, added before a position is turned into a cell.
    inline static const engine::Vector3 OffsetCheckWeapon{75, 75, 0};

    // Every cell at its centre.
    void Init();
    // Around the open cells, half a cell of margin on every side; with no open cell the frame
    // keeps its size and place.
    void AdjustBackgroundSize();
    // Around the whole grid.
    void PreviewSlot();

    static Vector2Int CoordinateByIndex(int index);
    // -1 outside the grid.
    static int IndexByCoordinate(Vector2Int coordinate);
    static engine::Vector3 PositionByCoordinate(Vector2Int coordinate);
    // The cell whose square holds the point; floored, not clamped (left of the grid is -1).
    static Vector2Int CoordinateByPosition(const engine::Vector3& position);
    static bool InsideGrid(Vector2Int coordinate);

    static void describe(engine::FieldList<LayoutControl>& f);
};

}  // namespace Trovek
