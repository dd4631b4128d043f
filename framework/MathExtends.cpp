/*
 * Stateless range and arc helpers for floats and vectors.
 */
#include "framework/MathExtends.h"

#include <algorithm>
#include <cmath>

#include "framework/Vector2Ultis.h"

float MathExtends::InverseLerpWithOutClamp(float a, float b, float v) {
    // Equal ends would divide by zero, so they are answered first; otherwise a = 2, b = 6, v = 8
    // gives 1.5.
    if (a == b) return 1;
    return (v - a) / (b - a);
}

std::vector<float> MathExtends::intersectLine(float start1, float start2, float end1, float end2) {
    const float lo = std::min(start1, start2);
    const float hi = std::max(start1, start2);
    std::vector<float> inside;
    // Starts 5 and 1 with ends 3 and 7 give {3}; equal ends inside the range both appear.
    for (float e : {end1, end2})
        if (e >= lo && e <= hi) inside.push_back(e);
    return inside;
}

engine::Vector3 MathExtends::paraboldDraw(const engine::Vector3& start, const engine::Vector3& end, float height,
                                          float t) {
    return Vector2Ultis::SampleParabola(start, end, height, t);
}
