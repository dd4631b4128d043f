#pragma once
// The transform's placement as properties, so member bindings (tweens) can drive it. The
// transform is registered as the kind "Transform"; templates store it as node data, so it is
// never created from a kind.

#include "engine/data/Fields.h"
#include "engine/scene/Transform.h"

template <>
struct engine::Describe<engine::Transform> {
    static void describe(FieldList<Transform>& f);
};
