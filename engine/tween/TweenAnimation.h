#pragma once
// The animations a tween player samples: each maps the player's normalised time (0 start,
// 1 end) through its own ease to a value between `from` and `destination` and writes it to
// its target. A value animation can be made for any member by overriding the current value;
// with `relative` the value is added (additive()) to what the target held when first sampled.

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TweenAnimation {
public:
    virtual ~TweenAnimation() = default;
    Ease ease = Ease::Default;
    AnimationCurve curve;
    bool useCurve = false;

    // t: the player's normalised time, before this animation's ease.
    virtual void sample(float t) = 0;

protected:
    float eased(float t) const { return useCurve ? curve.evaluate(t) : Easing::evaluate(ease, t); }
};

template <class T>
class ValueAnimation : public TweenAnimation {
public:
    T from{};
    T destination{};
    bool relative = false;

    // from + (destination − from) × factor, unclamped.
    virtual T interpolate(float factor) const { return tweening::lerp(from, destination, factor); }
    virtual T additive(const T& a, const T& b) const { return tweening::add(a, b); }
    virtual T currentValue() const = 0;
    virtual void currentValue(const T& value) = 0;

    void sample(float t) override {
        if (relative && !captured_) {
            base_ = currentValue();
            captured_ = true;
        }
        const T v = interpolate(eased(t));
        currentValue(relative ? additive(base_, v) : v);
    }

private:
    T base_{};
    bool captured_ = false;
};

// Local position, local scale and local Euler angles of a transform; nothing while it is gone.
class PositionAnimation final : public ValueAnimation<Vector3> {
public:
    explicit PositionAnimation(Transform* target = nullptr) : target(target) {}
    Ref<Transform> target;
    Vector3 currentValue() const override;
    void currentValue(const Vector3& value) override;
};

class ScaleAnimation final : public ValueAnimation<Vector3> {
public:
    explicit ScaleAnimation(Transform* target = nullptr) : target(target) {}
    Ref<Transform> target;
    Vector3 currentValue() const override;
    void currentValue(const Vector3& value) override;
};

class RotationAnimation final : public ValueAnimation<Vector3> {
public:
    explicit RotationAnimation(Transform* target = nullptr) : target(target) {}
    Ref<Transform> target;
    Vector3 currentValue() const override;
    void currentValue(const Vector3& value) override;
};

// Colour of a graphic.
class ColorAnimation final : public ValueAnimation<Color> {
public:
    explicit ColorAnimation(Graphic* target = nullptr) : target(target) {}
    Ref<Graphic> target;
    Color currentValue() const override;
    void currentValue(const Color& value) override;
};

// Alpha of a graphic or of a canvas group (whichever is set; both when both are).
class AlphaAnimation final : public ValueAnimation<float> {
public:
    Ref<Graphic> graphic;
    Ref<CanvasGroup> group;
    float currentValue() const override;
    void currentValue(const float& value) override;
};

}  // namespace engine
