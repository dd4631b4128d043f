/*
 * Connects the value animations to the objects they drive. ValueAnimation::sample calls the
 * reading overload once, and only for a relative animation, to get its base; it calls the writing
 * overload on every sample. With the target gone, reads give a neutral value and writes do
 * nothing.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Vector3 PositionAnimation::currentValue() const { return target ? target->localPosition() : Vector3::zero(); }
void PositionAnimation::currentValue(const Vector3& v) {
    if (target) target->localPosition(v);
}
Vector3 ScaleAnimation::currentValue() const { return target ? target->localScale() : Vector3::zero(); }
void ScaleAnimation::currentValue(const Vector3& v) {
    if (target) target->localScale(v);
}
Vector3 RotationAnimation::currentValue() const { return target ? target->localEulerAngles() : Vector3::zero(); }
void RotationAnimation::currentValue(const Vector3& v) {
    if (target) target->localRotation(Quaternion::euler(v));
}
Color ColorAnimation::currentValue() const { return target ? target->color() : Color::clear(); }
void ColorAnimation::currentValue(const Color& c) {
    if (target) target->color(c);
}
float AlphaAnimation::currentValue() const {
    // The graphic wins when both are set, so a relative animation gives both the graphic's base:
    // graphic 0.5, group 1 and an offset of 0.2 leave both at 0.7.
    if (graphic) return graphic->alpha();
    if (group) return group->alpha;
    return 0.0f;
}
void AlphaAnimation::currentValue(const float& a) {
    if (graphic) graphic->alpha(a);
    if (group) group->alpha = a;
}

}  // namespace engine
