#pragma once
// A tween-player animation of any 3-component vector member chosen in content: the main
// binding's member is read as the current value (zero while its target is gone) and every
// written value goes to the main binding and to each extra binding whose target exists.

#include <array>
#include <vector>

#include "engine/data/MemberBinding.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenAnimation.h"

class Vector3ReflectionTween : public engine::ValueAnimation<engine::Vector3> {
public:
    engine::MemberBinding valueVector3;
    std::vector<engine::MemberBinding> extraValue;
    std::array<bool, 3> toggle{true, true, true};  // editor switches per component, not read

    // from + (destination − from) × factor, unclamped.
    engine::Vector3 Interpolate(float factor) const;
    engine::Vector3 Addictive(const engine::Vector3& a, const engine::Vector3& b) const { return a + b; }

    engine::Vector3 interpolate(float factor) const override { return Interpolate(factor); }
    engine::Vector3 additive(const engine::Vector3& a, const engine::Vector3& b) const override { return Addictive(a, b); }
    engine::Vector3 currentValue() const override;
    void currentValue(const engine::Vector3& value) override;

    static void describe(engine::FieldList<Vector3ReflectionTween>& f);
};
