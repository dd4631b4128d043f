/*
 * Advances a stored set of angles each update and writes it to the transform.
 */
#include "home/RotateAxis.h"

#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

// Replaces any configured euler with the object's starting angles, so the two other axes keep
// their pose.
void RotateAxis::onStart() { euler = transform().eulerAngles(); }

void RotateAxis::onUpdate() {
    // At 360 degrees per second, a 0.02 s frame adds 7.2 degrees.
    const float turn = rotateSpeed * engine::Time::deltaTime();
    switch (axis) {
        case Axis::X: euler.x += turn; break;
        case Axis::Y: euler.y += turn; break;
        case Axis::Z: euler.z += turn; break;
    }
    // Angles are never read back, so a rotation set elsewhere is overwritten at the next update.
    transform().eulerAngles(euler);
}

void RotateAxis::describe(engine::FieldList<RotateAxis>& f) {
    f.field("euler", &RotateAxis::euler);
    f.field("rotateSpeed", &RotateAxis::rotateSpeed);
    f.field("axis", &RotateAxis::axis);
}

ENGINE_KIND(RotateAxis);
