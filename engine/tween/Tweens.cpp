/*
 * Builds tweens for common object properties out of a getter, a setter, an end value and a
 * duration, and forwards the control calls to TweenSystem. The value tweens all go through the
 * local make, which files them with the current world's system and ties them to their object.
 * Punches and jumps also replace the evaluator, so the value follows a wave or an arc. The object
 * lambdas hold plain references and are valid only while that object exists.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Callers name T themselves, because it cannot be deduced from a lambda passed as a std::function.
// A null target leaves the tween tied to no object.
template <class T>
ValueTween<T>& make(const Object* target, std::function<T()> get, std::function<void(const T&)> set, const T& end,
                    float duration) {
    auto& t = TweenSystem::get().make<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    if (target) t.target(target);
    return t;
}

// A swing that shrinks to nothing at the end; elasticity scales the swings back past zero.
float punchWave(float t, int vibrato, float elasticity) {
    // Beyond 1 the factor 1 - t would turn negative and swing the value the other way, so the
    // offset stays at exactly 0 from there.
    if (t >= 1.0f) return 0.0f;
    // Each swing is half a sine wave. With vibrato 10 and t = 0.05 the sine is at its peak of 1,
    // and the result is 0.95. A vibrato below 1 counts as 1, which gives a single swing with no
    // way back past zero.
    const float s = std::sin(t * math::PI * static_cast<float>(vibrato < 1 ? 1 : vibrato));
    // Only the negative half waves are scaled. With vibrato 10, t = 0.15 and elasticity 0.5 the
    // sine is -1 and the result is 0.85 * -0.5 = -0.425; elasticity 0 removes the swings back
    // altogether.
    return (1.0f - t) * (s < 0.0f ? s * math::clamp01(elasticity) : s);
}

// Gives the height of a hop as a share of the full height, from the parabola 4f(1 - f) over the
// fraction f of the current hop. With 2 jumps, t = 0.125 gives f = 0.25 and 0.75, t = 0.25 gives
// the top at 1, and t = 0.5 is a landing at 0. Fewer than 1 jump counts as 1.
float hop(float t, int jumps) {
    const float n = static_cast<float>(jumps < 1 ? 1 : jumps);
    const float f = t * n - std::floor(t * n);
    return t >= 1.0f ? 0.0f : 4.0f * f * (1.0f - f);
}

}  // namespace

ValueTween<Vector3>& Tweens::move(Transform& t, const Vector3& to, float d) {
    return make<Vector3>(&t, [&t] { return t.position(); }, [&t](const Vector3& v) { t.position(v); }, to, d);
}
ValueTween<float>& Tweens::moveX(Transform& t, float to, float d) {
    return make<float>(&t, [&t] { return t.position().x; },
                       [&t](const float& v) {
                           // The position is read again at every write and only x is replaced, so
                           // a moveY or moveZ on the same transform can run at the same time.
                           // Keeping the other axes from the start would undo their changes.
                           Vector3 p = t.position();
                           p.x = v;
                           t.position(p);
                       },
                       to, d);
}
ValueTween<float>& Tweens::moveY(Transform& t, float to, float d) {
    return make<float>(&t, [&t] { return t.position().y; },
                       [&t](const float& v) {
                           Vector3 p = t.position();
                           p.y = v;
                           t.position(p);
                       },
                       to, d);
}
ValueTween<float>& Tweens::moveZ(Transform& t, float to, float d) {
    return make<float>(&t, [&t] { return t.position().z; },
                       [&t](const float& v) {
                           Vector3 p = t.position();
                           p.z = v;
                           t.position(p);
                       },
                       to, d);
}
ValueTween<Vector3>& Tweens::localMove(Transform& t, const Vector3& to, float d) {
    return make<Vector3>(&t, [&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.localPosition(v); }, to, d);
}
// The single-axis local moves use the same read and replace as moveX, but on the position relative
// to the parent, so the object still follows a moving parent.
ValueTween<float>& Tweens::localMoveX(Transform& t, float to, float d) {
    return make<float>(&t, [&t] { return t.localPosition().x; },
                       [&t](const float& v) {
                           Vector3 p = t.localPosition();
                           p.x = v;
                           t.localPosition(p);
                       },
                       to, d);
}
ValueTween<float>& Tweens::localMoveY(Transform& t, float to, float d) {
    return make<float>(&t, [&t] { return t.localPosition().y; },
                       [&t](const float& v) {
                           Vector3 p = t.localPosition();
                           p.y = v;
                           t.localPosition(p);
                       },
                       to, d);
}
ValueTween<float>& Tweens::localMoveZ(Transform& t, float to, float d) {
    return make<float>(&t, [&t] { return t.localPosition().z; },
                       [&t](const float& v) {
                           Vector3 p = t.localPosition();
                           p.z = v;
                           t.localPosition(p);
                       },
                       to, d);
}
ValueTween<Vector3>& Tweens::scale(Transform& t, const Vector3& to, float d) {
    return make<Vector3>(&t, [&t] { return t.localScale(); }, [&t](const Vector3& v) { t.localScale(v); }, to, d);
}
// The angles become one orientation here, before the tween starts, so whole extra turns are lost:
// 370 degrees about an axis ends the same as 10.
ValueTween<Quaternion>& Tweens::rotate(Transform& t, const Vector3& euler, float d) {
    return make<Quaternion>(&t, [&t] { return t.rotation(); }, [&t](const Quaternion& q) { t.rotation(q); },
                            Quaternion::euler(euler), d);
}
ValueTween<Quaternion>& Tweens::localRotate(Transform& t, const Vector3& euler, float d) {
    return make<Quaternion>(&t, [&t] { return t.localRotation(); }, [&t](const Quaternion& q) { t.localRotation(q); },
                            Quaternion::euler(euler), d);
}

ValueTween<Vector3>& Tweens::punchPosition(Transform& t, const Vector3& strength, float d, int vibrato, float elasticity) {
    // The zero end value is only there to fill the argument. The evaluator ignores it and works
    // from the start value alone.
    auto& tw = make<Vector3>(&t, [&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.localPosition(v); },
                             Vector3::zero(), d);
    tw.evaluator([strength, vibrato, elasticity](const Vector3& start, const Vector3&, float, float e) {
        // With strength (0, 10, 0), vibrato 10 and e = 0.05 the offset is (0, 9.5, 0). At e = 1
        // the wave is 0, so the tween ends exactly on the start value.
        return start + strength * punchWave(e, vibrato, elasticity);
    });
    return tw;
}
ValueTween<Vector3>& Tweens::punchScale(Transform& t, const Vector3& strength, float d, int vibrato, float elasticity) {
    auto& tw = make<Vector3>(&t, [&t] { return t.localScale(); }, [&t](const Vector3& v) { t.localScale(v); },
                             Vector3::zero(), d);
    // Strength is added to the scale and does not multiply it: a start of 1 with strength 0.2 and
    // vibrato 10 stands at 1.19 when e is 0.05.
    tw.evaluator([strength, vibrato, elasticity](const Vector3& start, const Vector3&, float, float e) {
        return start + strength * punchWave(e, vibrato, elasticity);
    });
    return tw;
}
ValueTween<Vector3>& Tweens::punchRotation(Transform& t, const Vector3& strength, float d, int vibrato, float elasticity) {
    // Works on the Euler angles the transform had at the start.
    auto& tw = make<Vector3>(&t, [&t] { return t.localEulerAngles(); },
                             [&t](const Vector3& v) { t.localRotation(Quaternion::euler(v)); }, Vector3::zero(), d);
    // The offset is added to the angles axis by axis, and the setter turns the sum into a
    // quaternion at every write.
    tw.evaluator([strength, vibrato, elasticity](const Vector3& start, const Vector3&, float, float e) {
        return start + strength * punchWave(e, vibrato, elasticity);
    });
    return tw;
}

ValueTween<Vector3>& Tweens::jump(Transform& t, const Vector3& to, float height, int jumps, float d) {
    auto& tw = make<Vector3>(&t, [&t] { return t.position(); }, [&t](const Vector3& v) { t.position(v); }, to, d);
    // The way from a to b follows e while the hops follow raw, so the ease shapes the travel but
    // the hops keep equal lengths.
    tw.evaluator([height, jumps](const Vector3& a, const Vector3& b, float raw, float e) {
        // From x = 0 to x = 4 with height 2 and 2 jumps, raw = 0.25 and e = 0.4375 give x = 1.75
        // at the full height of 2. The unclamped lerp lets an ease that overshoots carry the
        // object past b and back.
        return Vector3::lerpUnclamped(a, b, e) + Vector3::up() * (height * hop(raw, jumps));
    });
    return tw;
}
// The hop is added to the local position, so up here means the parent's up axis and tilts with the
// parent.
ValueTween<Vector3>& Tweens::localJump(Transform& t, const Vector3& to, float height, int jumps, float d) {
    auto& tw = make<Vector3>(&t, [&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.localPosition(v); }, to, d);
    tw.evaluator([height, jumps](const Vector3& a, const Vector3& b, float raw, float e) {
        return Vector3::lerpUnclamped(a, b, e) + Vector3::up() * (height * hop(raw, jumps));
    });
    return tw;
}

ValueTween<Vector2>& Tweens::anchorPos(RectTransform& r, const Vector2& to, float d) {
    return make<Vector2>(&r, [&r] { return r.anchoredPosition(); }, [&r](const Vector2& v) { r.anchoredPosition(v); }, to, d);
}
// Like moveX, the setter takes the other axis from the rectangle at every write, so anchorPosX and
// anchorPosY can run together.
ValueTween<float>& Tweens::anchorPosX(RectTransform& r, float to, float d) {
    return make<float>(&r, [&r] { return r.anchoredPosition().x; },
                       [&r](const float& v) { r.anchoredPosition({v, r.anchoredPosition().y}); }, to, d);
}
ValueTween<float>& Tweens::anchorPosY(RectTransform& r, float to, float d) {
    return make<float>(&r, [&r] { return r.anchoredPosition().y; },
                       [&r](const float& v) { r.anchoredPosition({r.anchoredPosition().x, v}); }, to, d);
}
ValueTween<Vector2>& Tweens::sizeDelta(RectTransform& r, const Vector2& to, float d) {
    return make<Vector2>(&r, [&r] { return r.sizeDelta(); }, [&r](const Vector2& v) { r.sizeDelta(v); }, to, d);
}
ValueTween<Color>& Tweens::color(Graphic& g, const Color& to, float d) {
    return make<Color>(&g, [&g] { return g.color(); }, [&g](const Color& c) { g.color(c); }, to, d);
}
ValueTween<float>& Tweens::fade(Graphic& g, float alpha, float d) {
    return make<float>(&g, [&g] { return g.alpha(); }, [&g](const float& a) { g.alpha(a); }, alpha, d);
}
ValueTween<float>& Tweens::fillAmount(Image& image, float to, float d) {
    return make<float>(&image, [&image] { return image.fillAmount(); }, [&image](const float& v) { image.fillAmount(v); },
                       to, d);
}
// The group's alpha is a plain member, so the setter assigns it directly, where the Graphic
// version goes through a method.
ValueTween<float>& Tweens::fade(CanvasGroup& group, float alpha, float d) {
    return make<float>(&group, [&group] { return group.alpha; }, [&group](const float& a) { group.alpha = a; }, alpha, d);
}
ValueTween<float>& Tweens::scrollPosition(ListViewBase& list, float to, float d) {
    return make<float>(&list, [&list] { return list.scrollPosition(); }, [&list](const float& v) { list.scrollPosition(v); },
                       to, d);
}
ValueTween<float>& Tweens::orthoSize(Camera& camera, float to, float d) {
    return make<float>(&camera, [&camera] { return camera.orthographicSize; },
                       [&camera](const float& v) { camera.orthographicSize = v; }, to, d);
}
// Writes the whole colour, alpha included. If a fade runs on the same renderer at the same time,
// the one that writes last decides the alpha.
ValueTween<Color>& Tweens::color(SpriteRenderer& r, const Color& to, float d) {
    return make<Color>(&r, [&r] { return r.color; }, [&r](const Color& c) { r.color = c; }, to, d);
}
ValueTween<float>& Tweens::fade(SpriteRenderer& r, float alpha, float d) {
    // Touches only the alpha, so red, green and blue can be changed by other code during the fade.
    return make<float>(&r, [&r] { return r.color.a; }, [&r](const float& a) { r.color.a = a; }, alpha, d);
}
ValueTween<Color>& Tweens::color(TextMesh& text, const Color& to, float d) {
    return make<Color>(&text, [&text] { return text.color; }, [&text](const Color& c) { text.color = c; }, to, d);
}
ValueTween<float>& Tweens::fade(TextMesh& text, float alpha, float d) {
    return make<float>(&text, [&text] { return text.alpha(); }, [&text](const float& a) { text.alpha(a); }, alpha, d);
}

// These free-form versions pass no target, so a kill or complete by object does not find the tween
// until the caller gives it a target or an object as its id. Whatever the two functions capture
// must live as long as the tween may call them.
ValueTween<float>& Tweens::to(std::function<float()> get, std::function<void(const float&)> set, float end, float d) {
    return make<float>(nullptr, std::move(get), std::move(set), end, d);
}
ValueTween<int>& Tweens::to(std::function<int()> get, std::function<void(const int&)> set, int end, float d) {
    return make<int>(nullptr, std::move(get), std::move(set), end, d);
}
ValueTween<Vector2>& Tweens::to(std::function<Vector2()> get, std::function<void(const Vector2&)> set, const Vector2& end,
                                float d) {
    return make<Vector2>(nullptr, std::move(get), std::move(set), end, d);
}
ValueTween<Vector3>& Tweens::to(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end,
                                float d) {
    return make<Vector3>(nullptr, std::move(get), std::move(set), end, d);
}
ValueTween<Color>& Tweens::to(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end, float d) {
    return make<Color>(nullptr, std::move(get), std::move(set), end, d);
}

// Goes straight to the system because there is no value to read or write. The call belongs to no
// object, so give the returned tween a target or an id if it may have to be cancelled.
Tween& Tweens::delayedCall(float delay, std::function<void()> call) {
    return TweenSystem::get().make<DelayedCallTween>(delay, std::move(call));
}
Sequence& Tweens::sequence() { return TweenSystem::get().make<Sequence>(); }

// Reaches only tweens of the current world, since the system is looked up there at each call. The
// result is 0 when nothing matched.
int Tweens::kill(const Object& target, bool complete) { return TweenSystem::get().kill(target.objectId(), complete); }
// Ids are equal only if they have the same type as well as the same value, so the string "5" does
// not reach a tween whose id is the number 5.
int Tweens::kill(const std::string& id, bool complete) { return TweenSystem::get().kill(TweenId(id), complete); }
int Tweens::kill(long long id, bool complete) { return TweenSystem::get().kill(TweenId(id), complete); }
int Tweens::complete(const Object& target) { return TweenSystem::get().complete(target.objectId()); }
int Tweens::complete(const std::string& id) { return TweenSystem::get().complete(TweenId(id)); }
int Tweens::complete(long long id) { return TweenSystem::get().complete(TweenId(id)); }
// Reaches tweens with no target and no id as well; those inside a sequence are skipped and left to
// the sequence that holds them.
void Tweens::killAll(bool complete) { TweenSystem::get().killAll(complete); }
bool Tweens::isTweening(const Object& target) { return TweenSystem::get().isTweening(target.objectId()); }

}  // namespace engine
