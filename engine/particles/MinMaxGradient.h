#pragma once
// A colour that is fixed, taken from a gradient over normalised time, a random pick between
// two colours or two gradients, or a random point of one gradient (RandomColor).

#include "engine/data/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {

template <class T>
class FieldList;

enum class MinMaxGradientMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };

struct MinMaxGradient {
    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    engine::Color color = engine::Color::white();
    engine::Color colorMin = engine::Color::white();
    engine::Color colorMax = engine::Color::white();
    engine::Gradient gradient;
    engine::Gradient gradientMin;
    engine::Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(const engine::Color& c) : color(c), colorMin(c), colorMax(c) {}
    // Random colour over a gradient.
    static MinMaxGradient randomOver(const engine::Gradient& g);

    bool drawsRandom() const {
        return mode == MinMaxGradientMode::TwoColors || mode == MinMaxGradientMode::TwoGradients ||
               mode == MinMaxGradientMode::RandomColor;
    }
    engine::Color evaluate(float normalizedTime, float randomUnit = 0.0f) const;

    static void describe(FieldList<MinMaxGradient>& f);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MinMaxGradientMode, Color, Gradient, TwoColors, TwoGradients, RandomColor);
