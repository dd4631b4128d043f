#pragma once
// Turns its object at a constant speed around one axis, on game time; the angle grows
// without wrapping.

#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

enum class Axis { X = 0, Y = 1, Z = 2 };
ENGINE_ENUM_NAMES(Axis, X, Y, Z);

class RotateAxis : public engine::Component {
public:
    engine::Vector3 euler;
    float rotateSpeed = 360.0f;  // degrees per second
    Axis axis = Axis::X;

    void onStart() override;
    void onUpdate() override;

    static void describe(engine::FieldList<RotateAxis>& f);
};
