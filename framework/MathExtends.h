#pragma once
// Small unclamped interpolation and range helpers, and the parabola of thrown arcs.

#include <vector>

#include "engine/math/Vector3.h"

class MathExtends {
public:
    static float LerpWithOutClamp(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies from a (0) to b (1), any value; 1 when a equals b.
    static float InverseLerpWithOutClamp(float a, float b, float v);

    // Capped at max first, then raised to min, so min wins when max < min.
    template <class T>
    static T Clamp(const T& value, const T& max, const T& min) {
        T result = value;
        if (max < result) result = max;
        if (result < min) result = min;
        return result;
    }

    // Those of end1 and end2, in that order, that lie between start1 and start2 inclusive
    // (in either order).
    static std::vector<float> intersectLine(float start1, float start2, float end1, float end2);

    // The point at t (0..1) of the arc from start to end that rises `height` at its middle:
    // straight up for a level path (the ends less than 0.1 apart in y), otherwise
    // perpendicular to the path in its vertical plane, on the upper side.
    static engine::Vector3 paraboldDraw(const engine::Vector3& start, const engine::Vector3& end, float height, float t);
};
