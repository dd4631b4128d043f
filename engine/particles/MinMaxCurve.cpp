/*
 * Builds the two-constant and single-curve forms and evaluates the modes that the inline evaluate
 * does not answer itself. t is the position along a curve and u the blend between the two bounds.
 */
#include "engine/particles/MinMaxCurve.h"

#include "engine/math/Math.h"

namespace engine {

MinMaxCurve MinMaxCurve::between(float lo, float hi) {
    MinMaxCurve c;
    c.mode = MinMaxCurveMode::TwoConstants;
    // Evaluation in this mode reads only constantMin and constantMax.
    c.constant = hi;
    c.constantMin = lo;
    c.constantMax = hi;
    return c;
}

MinMaxCurve MinMaxCurve::ofCurve(float multiplier, AnimationCurve curve) {
    MinMaxCurve c;
    c.mode = MinMaxCurveMode::Curve;
    c.curveMultiplier = multiplier;
    c.curve = std::move(curve);
    return c;
}

float MinMaxCurve::evaluateVarying(float t, float u) const {
    switch (mode) {
        case MinMaxCurveMode::Constant: return constant;
        case MinMaxCurveMode::TwoConstants: return math::lerpUnclamped(constantMin, constantMax, u);
        case MinMaxCurveMode::Curve: return curve.evaluate(t) * curveMultiplier;
        case MinMaxCurveMode::TwoCurves:
            // One u blends both curves at the same t, before the multiplier scales the result.
            return math::lerpUnclamped(curveMin.evaluate(t), curveMax.evaluate(t), u) * curveMultiplier;
    }
    return constant;
}

}  // namespace engine
