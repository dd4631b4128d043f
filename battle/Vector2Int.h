#pragma once
// A whole-number pair: a cell of the weapon board as (column, row), or an offset between cells.

#include "engine/data/Fields.h"

namespace Trovek {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;

    static void describe(engine::FieldList<Vector2Int>& f) {
        f.field("x", &Vector2Int::x);
        f.field("y", &Vector2Int::y);
    }
};

}  // namespace Trovek
