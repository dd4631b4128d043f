/*
 * Overloads of lerp, distance and add supply the arithmetic for each value type, and ValueTween
 * picks among them by T. startup() fixes the start and end values; apply() then turns progress
 * into a value for the setter, so it relies on startup() having run. DelayedCallTween builds a
 * timer on the same base, with a callback in place of a setter.
 */
#pragma once
// A tween of one value read and written through a getter and a setter (floats, ints,
// vectors, colours, rotations). Interpolation is unclamped, so back and elastic eases
// overshoot; ints round to the nearest whole number. A custom evaluator replaces the plain
// interpolation (punches, jumps).

#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tweening {
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Works in double so that b - a cannot overflow an int. Halves round away from zero: from 0 to 5
// at t = 0.5 gives 2.5, which becomes 3.
inline int lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline Vector2 lerp(const Vector2& a, const Vector2& b, float t) { return Vector2::lerpUnclamped(a, b, t); }
inline Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return Vector3::lerpUnclamped(a, b, t); }
inline Color lerp(const Color& a, const Color& b, float t) { return Color::lerpUnclamped(a, b, t); }
inline Quaternion lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::slerpUnclamped(a, b, t); }

inline float distance(float a, float b) { return std::fabs(b - a); }
inline float distance(int a, int b) { return std::fabs(static_cast<float>(b - a)); }
inline float distance(const Vector2& a, const Vector2& b) { return Vector2::distance(a, b); }
inline float distance(const Vector3& a, const Vector3& b) { return Vector3::distance(a, b); }
inline float distance(const Color& a, const Color& b) {
    const Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}
inline float distance(const Quaternion& a, const Quaternion& b) { return Quaternion::angle(a, b); }

inline float add(float a, float b) { return a + b; }
inline int add(int a, int b) { return a + b; }
inline Vector2 add(const Vector2& a, const Vector2& b) { return a + b; }
inline Vector3 add(const Vector3& a, const Vector3& b) { return a + b; }
inline Color add(const Color& a, const Color& b) { return a + b; }
// Rotations combine by product, and the order matters: a * b and b * a generally differ.
inline Quaternion add(const Quaternion& a, const Quaternion& b) { return a * b; }
}  // namespace tweening

template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // (start, end, linear progress, eased progress) -> value
    using Evaluator = std::function<T(const T&, const T&, float, float)>;

    // The last argument is kept twice because startup() may replace the base's duration, while
    // amount_ still holds the speed as given.
    ValueTween(Getter getter, Setter setter, T end, float durationOrSpeed)
        : Tween(durationOrSpeed), getter_(std::move(getter)), setter_(std::move(setter)), end_(end), given_(end),
          amount_(durationOrSpeed) {}

    // Starts from this value instead of the current one.
    ValueTween& from(T value) {
        from_ = value;
        hasFrom_ = true;
        return *this;
    }
    ValueTween& evaluator(Evaluator e) {
        evaluator_ = std::move(e);
        return *this;
    }
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    // The getter is read here, not in the constructor, so the tween starts from the value current
    // at this moment. given_ stays apart from end_ so that a relative end is worked out afresh:
    // start 2 and given 3 make 5, however often this runs.
    void startup() override {
        start_ = hasFrom_ ? from_ : getter_();
        end_ = isRelative() ? tweening::add(start_, given_) : given_;
        // A distance of 10 at speed 4 lasts 2.5. A speed of zero or less gives a duration of 0
        // instead of a division.
        if (isSpeedBased()) setDuration(amount_ > 0.0f ? tweening::distance(start_, end_) / amount_ : 0.0f);
    }
    void apply(float t, int) override {
        // Checked before the evaluator and setter, so neither runs once the target is lost.
        if (targetLost()) return;
        const float e = easeOf(t);
        setter_(evaluator_ ? evaluator_(start_, end_, t, e) : tweening::lerp(start_, end_, e));
    }

private:
    Getter getter_;
    Setter setter_;
    Evaluator evaluator_;
    T start_{};
    T end_{};
    T given_{};
    T from_{};
    bool hasFrom_ = false;
    float amount_;
};

// Waits, then calls (a tween with no value).
class DelayedCallTween final : public Tween {
public:
    DelayedCallTween(float delaySeconds, std::function<void()> call) : Tween(0.0f), call_(std::move(call)) {
        delay(delaySeconds);
        ease(Ease::Linear);
    }

protected:
    void apply(float t, int) override {
        // The flag is set before the call, so a further apply() at the end, even from inside the
        // callback, does not call twice.
        if (t >= 1.0f && !fired_) {
            fired_ = true;
            Tween::call(call_);
        }
    }
    // Arms the callback again for another run.
    void rewind() override { fired_ = false; }

private:
    std::function<void()> call_;
    bool fired_ = false;
};

}  // namespace engine
