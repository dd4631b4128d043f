/*
 * Links a value animation to members chosen by bindings: the base class works with currentValue
 * and interpolate, and this class turns those into reads and writes through bound_value.
 */
#include "framework/ui/Vector3ReflectionTween.h"

#include "engine/data/Kinds.h"
#include "framework/ui/BoundValue.h"

using engine::Vector3;

// From 0 to 10, a factor of 1.25 gives 12.5, so an overshooting ease passes the destination.
Vector3 Vector3ReflectionTween::Interpolate(float factor) const { return from + (destination - from) * factor; }

Vector3 Vector3ReflectionTween::currentValue() const {
    Vector3 value = Vector3::zero();
    if (!bound_value::read(valueVector3, value)) return Vector3::zero();
    return value;
}

// Only the main binding is ever read back; the extras just follow it.
void Vector3ReflectionTween::currentValue(const Vector3& value) {
    bound_value::write(valueVector3, value);
    for (const engine::MemberBinding& extra : extraValue) bound_value::write(extra, value);
}

void Vector3ReflectionTween::describe(engine::FieldList<Vector3ReflectionTween>& f) {
    f.base<engine::ValueAnimation<engine::Vector3>>();
    f.field("valueVector3", &Vector3ReflectionTween::valueVector3);
    f.field("extraValue", &Vector3ReflectionTween::extraValue);
    f.field("toggle", &Vector3ReflectionTween::toggle);
}

ENGINE_KIND(Vector3ReflectionTween);
