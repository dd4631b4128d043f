#pragma once
// A tween-player animation of any colour member chosen in content: the main binding's member
// is read as the current value (transparent black while its target is gone) and every
// written value goes to the main binding and to each extra binding whose target exists.

#include <array>
#include <vector>

#include "engine/data/MemberBinding.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenAnimation.h"

class ColorReflectionTween : public engine::ValueAnimation<engine::Color> {
public:
    engine::MemberBinding valueColor;
    std::vector<engine::MemberBinding> extraValue;
    std::array<bool, 2> toggle{true, true};  // editor switches (colour, alpha), not read

    // from + (destination − from) × factor, channel by channel, unclamped.
    engine::Color Interpolate(float factor) const;
    engine::Color Addictive(const engine::Color& a, const engine::Color& b) const { return a + b; }

    engine::Color interpolate(float factor) const override { return Interpolate(factor); }
    engine::Color additive(const engine::Color& a, const engine::Color& b) const override { return Addictive(a, b); }
    engine::Color currentValue() const override;
    void currentValue(const engine::Color& value) override;

    static void describe(engine::FieldList<ColorReflectionTween>& f);
};
