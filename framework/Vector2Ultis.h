#pragma once

#include "engine/math/Vector3.h"

class Vector2Ultis {
public:
    // The arc point of MathExtends::paraboldDraw.
    static engine::Vector3 SampleParabola(const engine::Vector3& start, const engine::Vector3& end, float height,
                                          float t);
    // Length in the x-y plane of the arc, as 100 straight segments from t = 0 to t = 1.
    static float ParabolLength(const engine::Vector3& start, const engine::Vector3& end, float height);
};
