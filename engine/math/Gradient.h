#pragma once
// Colour over a 0..1 parameter (particle tints, health-bar fills), with colour and alpha keyed
// separately.

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha is ignored; it comes from the alpha keys
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // each key holds from its time until the next key
};

struct Gradient {
    // Any order; evaluate() looks for the neighbours of t itself.
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    // Before the first key the first key's value holds, after the last the last's. With no
    // colour keys the colour is white, with no alpha keys alpha is 1.
    Color evaluate(float t) const;
};

}  // namespace engine
