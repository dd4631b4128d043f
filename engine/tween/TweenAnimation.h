#pragma once
// The animations a tween player samples: each maps the player's normalised time (0 start,
// 1 end) through its own ease to a value between `from` and `destination` and writes it to
// its target. A value animation can be made for any member by overriding the current value;
// with `relative` the value is added (additive()) to what the target held when first sampled.
//
// Configured (content, templates): ease, curve, useCurve; from, destination, relative; the
// target of each concrete kind ("PositionAnimation", ...). A game animation lists
// ValueAnimation<T> as its base and registers its own kind.

#include <memory>

#include "engine/data/Fields.h"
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

    static void describe(FieldList<TweenAnimation>& f) {
        f.field("ease", &TweenAnimation::ease);
        f.field("curve", &TweenAnimation::curve);
        f.field("useCurve", &TweenAnimation::useCurve);
    }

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

    static void describe(FieldList<ValueAnimation>& f) {
        f.template base<TweenAnimation>();
        f.field("from", &ValueAnimation::from);
        f.field("destination", &ValueAnimation::destination);
        f.field("relative", &ValueAnimation::relative);
    }

private:
    T base_{};
    bool captured_ = false;
};

// Local position, local scale and local Euler angles of a transform; nothing while it is gone.
class PositionAnimation final : public ValueAnimation<Vector3> {
public:
    explicit PositionAnimation(Transform* animated = nullptr) : target(animated) {}
    Ref<Transform> target;
    Vector3 currentValue() const override;
    void currentValue(const Vector3& value) override;

    static void describe(FieldList<PositionAnimation>& f) {
        f.base<ValueAnimation<Vector3>>();
        f.field("target", &PositionAnimation::target);
    }
};

class ScaleAnimation final : public ValueAnimation<Vector3> {
public:
    explicit ScaleAnimation(Transform* animated = nullptr) : target(animated) {}
    Ref<Transform> target;
    Vector3 currentValue() const override;
    void currentValue(const Vector3& value) override;

    static void describe(FieldList<ScaleAnimation>& f) {
        f.base<ValueAnimation<Vector3>>();
        f.field("target", &ScaleAnimation::target);
    }
};

class RotationAnimation final : public ValueAnimation<Vector3> {
public:
    explicit RotationAnimation(Transform* animated = nullptr) : target(animated) {}
    Ref<Transform> target;
    Vector3 currentValue() const override;
    void currentValue(const Vector3& value) override;

    static void describe(FieldList<RotationAnimation>& f) {
        f.base<ValueAnimation<Vector3>>();
        f.field("target", &RotationAnimation::target);
    }
};

// Colour of a graphic.
class ColorAnimation final : public ValueAnimation<Color> {
public:
    explicit ColorAnimation(Graphic* animated = nullptr) : target(animated) {}
    Ref<Graphic> target;
    Color currentValue() const override;
    void currentValue(const Color& value) override;

    static void describe(FieldList<ColorAnimation>& f) {
        f.base<ValueAnimation<Color>>();
        f.field("target", &ColorAnimation::target);
    }
};

// Alpha of a graphic or of a canvas group (whichever is set; both when both are).
class AlphaAnimation final : public ValueAnimation<float> {
public:
    Ref<Graphic> graphic;
    Ref<CanvasGroup> group;
    float currentValue() const override;
    void currentValue(const float& value) override;

    static void describe(FieldList<AlphaAnimation>& f) {
        f.base<ValueAnimation<float>>();
        f.field("graphic", &AlphaAnimation::graphic);
        f.field("group", &AlphaAnimation::group);
    }
};

}  // namespace engine
