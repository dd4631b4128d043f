#pragma once
// Making tweens. Each function makes a running tween (duration in seconds unless the tween
// is speed-based) that belongs to its target object and returns it for configuration.
// Defaults: game time, per-frame phase, ease Ease::Default (OutQuad), one loop.
// Kill and complete reach tweens by target (or by an object id) and by id.

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class Camera;
class SpriteRenderer;
class TextMesh;
class ListViewBase;

class Tweens {
public:
    // ---- Transforms ----
    static ValueTween<Vector3>& move(Transform& t, const Vector3& to, float duration);
    static ValueTween<float>& moveX(Transform& t, float to, float duration);
    static ValueTween<float>& moveY(Transform& t, float to, float duration);
    static ValueTween<float>& moveZ(Transform& t, float to, float duration);
    static ValueTween<Vector3>& localMove(Transform& t, const Vector3& to, float duration);
    static ValueTween<float>& localMoveX(Transform& t, float to, float duration);
    static ValueTween<float>& localMoveY(Transform& t, float to, float duration);
    static ValueTween<float>& localMoveZ(Transform& t, float to, float duration);
    static ValueTween<Vector3>& scale(Transform& t, const Vector3& to, float duration);
    static ValueTween<Vector3>& scale(Transform& t, float to, float duration) { return scale(t, Vector3(to, to, to), duration); }
    // Turns by the short way to these Euler angles (degrees).
    static ValueTween<Quaternion>& rotate(Transform& t, const Vector3& euler, float duration);
    static ValueTween<Quaternion>& localRotate(Transform& t, const Vector3& euler, float duration);
    // Shakes around the start value and comes back to it: `vibrato` swings, each lower;
    // elasticity 0..1 sets how far the swings go back past the start.
    static ValueTween<Vector3>& punchPosition(Transform& t, const Vector3& strength, float duration, int vibrato = 10,
                                              float elasticity = 1.0f);
    static ValueTween<Vector3>& punchScale(Transform& t, const Vector3& strength, float duration, int vibrato = 10,
                                           float elasticity = 1.0f);
    static ValueTween<Vector3>& punchRotation(Transform& t, const Vector3& strength, float duration, int vibrato = 10,
                                              float elasticity = 1.0f);
    // Moves to a world point while hopping `jumps` times `height` high.
    static ValueTween<Vector3>& jump(Transform& t, const Vector3& to, float height, int jumps, float duration);
    static ValueTween<Vector3>& localJump(Transform& t, const Vector3& to, float height, int jumps, float duration);

    // ---- Interface ----
    static ValueTween<Vector2>& anchorPos(RectTransform& r, const Vector2& to, float duration);
    static ValueTween<float>& anchorPosX(RectTransform& r, float to, float duration);
    static ValueTween<float>& anchorPosY(RectTransform& r, float to, float duration);
    static ValueTween<Vector2>& sizeDelta(RectTransform& r, const Vector2& to, float duration);
    static ValueTween<Color>& color(Graphic& g, const Color& to, float duration);
    static ValueTween<float>& fade(Graphic& g, float alpha, float duration);
    static ValueTween<float>& fillAmount(Image& image, float to, float duration);
    static ValueTween<float>& fade(CanvasGroup& group, float alpha, float duration);
    // The list's scroll position, in items.
    static ValueTween<float>& scrollPosition(ListViewBase& list, float to, float duration);

    // ---- Render data ----
    static ValueTween<float>& orthoSize(Camera& camera, float to, float duration);
    static ValueTween<Color>& color(SpriteRenderer& r, const Color& to, float duration);
    static ValueTween<float>& fade(SpriteRenderer& r, float alpha, float duration);
    static ValueTween<Color>& color(TextMesh& text, const Color& to, float duration);
    static ValueTween<float>& fade(TextMesh& text, float alpha, float duration);

    // ---- Any value (give it a target with .target(object) to tie it to an object) ----
    static ValueTween<float>& to(std::function<float()> get, std::function<void(const float&)> set, float end, float duration);
    static ValueTween<int>& to(std::function<int()> get, std::function<void(const int&)> set, int end, float duration);
    static ValueTween<Vector2>& to(std::function<Vector2()> get, std::function<void(const Vector2&)> set, const Vector2& end,
                                   float duration);
    static ValueTween<Vector3>& to(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end,
                                   float duration);
    static ValueTween<Color>& to(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
                                 float duration);

    // ---- Time ----
    // Calls after `delay` seconds (game time unless made unscaled).
    static Tween& delayedCall(float delay, std::function<void()> call);
    static Sequence& sequence();

    // ---- Control (return how many tweens they reached) ----
    // Tweens of this target, or whose id is this object; a scene object also reaches the
    // tweens of its components (transform, rectangle, graphics, canvas group).
    static int kill(const Object& targetOrId, bool complete = false);
    static int kill(const std::string& id, bool complete = false);
    static int kill(long long id, bool complete = false);
    static int complete(const Object& targetOrId);
    static int complete(const std::string& id);
    static int complete(long long id);
    static void killAll(bool complete = false);
    static bool isTweening(const Object& targetOrId);
};

}  // namespace engine
