/*
 * Picks a colour according to mode, where t runs along a gradient and u is the blend between two
 * alternatives.
 */
#include "engine/particles/MinMaxGradient.h"

namespace engine {

MinMaxGradient MinMaxGradient::randomOver(const engine::Gradient& g) {
    MinMaxGradient m;
    m.mode = MinMaxGradientMode::RandomColor;
    m.gradient = g;
    return m;
}

engine::Color MinMaxGradient::evaluate(float t, float u) const {
    switch (mode) {
        case MinMaxGradientMode::Color: return color;
        case MinMaxGradientMode::Gradient: return gradient.evaluate(t);
        case MinMaxGradientMode::TwoColors: return engine::Color::lerp(colorMin, colorMax, u);
        case MinMaxGradientMode::TwoGradients: return engine::Color::lerp(gradientMin.evaluate(t), gradientMax.evaluate(t), u);
        // u replaces t as the gradient position, so the colour does not change with t.
        case MinMaxGradientMode::RandomColor: return gradient.evaluate(u);
    }
    // Reached only if mode holds none of the listed values.
    return color;
}

}  // namespace engine
