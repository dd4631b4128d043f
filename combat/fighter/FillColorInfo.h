#pragma once
// One colour overlay on a fighter's model; its alpha drives the overlay's strength. Overlays
// are held and removed by identity (two effects may tint with the same colour), so they are
// passed around as shared pointers.

#include <memory>

#include "engine/math/Color.h"

class FillColorInfo {
public:
    engine::Color color;

    FillColorInfo() = default;
    explicit FillColorInfo(const engine::Color& c) : color(c) {}
    FillColorInfo(const FillColorInfo& other) = default;
    FillColorInfo& operator=(const FillColorInfo& other) = default;
};
