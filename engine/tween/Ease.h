#pragma once
// Easing curves: map a tween's linear progress t in 0..1 to eased progress (0 at 0, 1 at 1;
// back and elastic curves overshoot between). Default stands for the engine's default ease,
// OutQuad: fast start, gentle stop, the usual feel of interface motion.

#include "engine/data/EnumNames.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

enum class Ease {
    Default,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    static constexpr Ease DefaultEase = Ease::OutQuad;
    static constexpr float DefaultOvershoot = 1.70158f;

    // Default maps to DefaultEase. t is not clamped.
    static float evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
    // A designer curve over 0..1.
    static float evaluate(const AnimationCurve& curve, float t) { return curve.evaluate(t); }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, Default, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                  InOutCubic, InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack,
                  OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce);
