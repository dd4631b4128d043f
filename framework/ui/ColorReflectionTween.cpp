/*
 * Lets a tween drive colour members picked in content. Reads and writes pass through the
 * bound_value helpers, which skip a binding unless its member is exactly an engine::Color.
 */
#include "framework/ui/ColorReflectionTween.h"

#include "engine/data/Kinds.h"
#include "framework/ui/BoundValue.h"

using engine::Color;

// Unclamped, so a factor outside 0 to 1 overshoots: 0.2 to 0.6 at factor 1.5 gives 0.8.
Color ColorReflectionTween::Interpolate(float factor) const { return Color::lerpUnclamped(from, destination, factor); }

Color ColorReflectionTween::currentValue() const {
    Color value;
    if (!bound_value::read(valueColor, value)) return Color::clear();
    return value;
}

void ColorReflectionTween::currentValue(const Color& value) {
    bound_value::write(valueColor, value);
    // Extras are written even when the main binding did not fit.
    for (const engine::MemberBinding& extra : extraValue) bound_value::write(extra, value);
}

void ColorReflectionTween::describe(engine::FieldList<ColorReflectionTween>& f) {
    f.base<engine::ValueAnimation<engine::Color>>();
    f.field("valueColor", &ColorReflectionTween::valueColor);
    f.field("extraValue", &ColorReflectionTween::extraValue);
    f.field("toggle", &ColorReflectionTween::toggle);
}

ENGINE_KIND(ColorReflectionTween);
